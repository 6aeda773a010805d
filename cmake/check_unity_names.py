#!/usr/bin/env python3
"""Fails when two test files of one binary define the same name at namespace scope.

A test binary's files are compiled together, a few to one unit (the unity
build of tests/CMakeLists.txt), so what each file keeps to itself in an
anonymous namespace or with `static` meets its neighbours' names there. A
clash between two files in one unit fails to compile; between two files in
different units it waits until a new file moves the units' borders; and a
second overload of a helper can be picked quietly by the other file's calls.
This check sees them all at once, before anything compiles.

    check_unity_names.py BINARY STAMP FILE...

It reads the definitions the project's layout puts at the start of a line
(namespaces are not indented): functions, classes, structs, enums, unions and
variables. PrintTo and operators are overloads by design and are left out.
A namespace is followed to the `}  // namespace` line that closes it; one
closed by a bare `}` (clang-format writes none for a one-line namespace,
such as a PrintTo declared in `eng`) fails the check, since every name
after it would be taken for one of that namespace. On success it touches
STAMP.
"""

import pathlib
import re
import sys

KEYWORDS = {
    "return", "using", "namespace", "typedef", "template", "static_assert", "if", "else",
    "for", "while", "switch", "case", "default", "public", "protected", "private", "extern",
    "friend", "delete", "throw", "do", "goto",
}
OVERLOADS_BY_DESIGN = {"PrintTo", "main"}

NAMESPACE_OPEN = re.compile(r"^(?:inline\s+)?namespace\s*([\w:]*)\s*\{")
NAMESPACE_CLOSE = re.compile(r"^\}\s*//\s*namespace\s*([\w:]*)")
TYPE = re.compile(r"^(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[[^\]]*\]\]\s*)?"
                  r"(\w+)\b(?![^{;]*;\s*$)")
# A declarator's name after a type: `T name(`, `T* name =`, `const T name{`.
DECLARATOR = re.compile(r"^(?:[\w:<>,\s\*&]|\[\[\w+\]\])+?[\s\*&](\w+)\s*(\(|=|\{|\[|;)")
MACRO_CALL = re.compile(r"^[A-Z][A-Z0-9_]*\s*\(")


class UnclosedNamespace(Exception):
    """A namespace the file opens with no `}  // namespace` line to close it."""

    def __init__(self, name, line):
        super().__init__(name, line)
        self.name = name
        self.line = line


def definitions(path):
    """(namespace, name, line) of what the file defines at namespace scope."""
    found = []
    scope = []  # (name, line) of each namespace open here, innermost last
    in_comment = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if in_comment:
            in_comment = "*/" not in line
            continue
        if line.startswith("/*"):
            in_comment = "*/" not in line
            continue
        if not line or line[0] in " \t#/}{)" or MACRO_CALL.match(line):
            if NAMESPACE_CLOSE.match(line) and scope:
                scope.pop()
            continue
        opened = NAMESPACE_OPEN.match(line)
        if opened:
            # An anonymous namespace is one per unit: its names meet the
            # enclosing namespace's of every other file.
            scope.append((opened.group(1), number))
            continue
        where = "::".join(part for part, _ in scope if part)
        words = re.sub(r"^(?:static|inline|constexpr|const|thread_local|extern)\s+", "", line)
        match = TYPE.match(words)
        if not match:
            match = DECLARATOR.match(line)
            if not match or match.group(2) == ";" and "(" in line:
                continue
            if line.rstrip().endswith(");") and match.group(2) == "(":
                continue  # a declaration, defined elsewhere
        name = match.group(1)
        first_word = re.match(r"\w+", line)
        if first_word and first_word.group(0) in KEYWORDS:
            continue
        if name in KEYWORDS or name in OVERLOADS_BY_DESIGN or name.startswith("operator"):
            continue
        found.append((where, name, number))
    if scope:
        raise UnclosedNamespace(*scope[-1])
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    binary, stamp, files = argv[0], pathlib.Path(argv[1]), argv[2:]
    first_seen = {}
    clashes = []
    for file in sorted(set(files)):
        path = pathlib.Path(file)
        seen_here = set()
        try:
            defined = definitions(path)
        except UnclosedNamespace as unclosed:
            print(f"{path}:{unclosed.line}: error: namespace `{unclosed.name or '(anonymous)'}` "
                  f"has no `}}  // namespace {unclosed.name}` line to close it, so the names "
                  "after it cannot be checked: close it with that line", file=sys.stderr)
            return 1
        for where, name, number in defined:
            key = (where, name)
            if key in seen_here:
                continue  # overloads within one file are that file's own business
            seen_here.add(key)
            if key in first_seen:
                clashes.append((name, first_seen[key], (path, number)))
            else:
                first_seen[key] = (path, number)
    if clashes:
        for name, (path_a, line_a), (path_b, line_b) in clashes:
            print(f"{path_b}:{line_b}: error: `{name}` is also defined at {path_a}:{line_a}",
                  file=sys.stderr)
        print(f"{binary} compiles its test files together (a unity build), where names a file "
              "keeps to itself (an anonymous namespace, static) meet the other files' names: "
              "give each of these a name of its own in its file (tests/README.md).",
              file=sys.stderr)
        return 1
    stamp.parent.mkdir(parents=True, exist_ok=True)
    stamp.write_text("".join(f"{f}\n" for f in sorted(set(files))), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
