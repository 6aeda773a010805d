#!/usr/bin/env python3
"""The unity name check on small files: what it must report, and what it must let pass.

    check_unity_names_test.py
"""

import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_unity_names  # noqa: E402

HELPER = """namespace {

int helper(int v) {
    return v;
}

}  // namespace
"""

# What clang-format leaves of a one-line namespace: no closing comment.
PRINTER = """namespace eng {
void PrintTo(const int& v, int* os);
}

"""


class CheckUnityNamesTest(unittest.TestCase):
    def check(self, *sources):
        """The check's exit code and its messages, over files holding `sources`."""
        with tempfile.TemporaryDirectory() as folder:
            files = []
            for index, text in enumerate(sources):
                path = pathlib.Path(folder, f"file{index}_test.cpp")
                path.write_text(text, encoding="utf-8")
                files.append(str(path))
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors):
                code = check_unity_names.main(["tests", str(pathlib.Path(folder, "stamp")), *files])
            return code, errors.getvalue()

    def test_a_helper_two_files_define_is_named_with_both_places(self):
        code, errors = self.check(HELPER, HELPER.replace("v)", "w)"))
        self.assertEqual(code, 1)
        self.assertRegex(errors, r"file1_test.cpp:3: error: `helper` is also defined at "
                                 r".*file0_test.cpp:3")

    def test_names_in_other_namespaces_or_of_one_file_pass(self):
        named = "namespace eng {\n\nint helper(int v);\nint helper(int v) {\n    return v;\n}\n\n" \
                "}  // namespace eng\n"
        self.assertEqual(self.check(HELPER, named), (0, ""))

    def test_a_namespace_closed_without_its_comment_fails_rather_than_hiding_a_clash(self):
        code, errors = self.check(PRINTER + HELPER, HELPER)
        self.assertEqual(code, 1)
        self.assertIn("file0_test.cpp:1: error: namespace `eng` has no `}  // namespace eng`",
                      errors)
        closed = PRINTER.replace("}\n", "}  // namespace eng\n", 1)
        code, errors = self.check(closed + HELPER, HELPER)
        self.assertEqual(code, 1)
        self.assertIn("`helper` is also defined", errors)


if __name__ == "__main__":
    unittest.main()
