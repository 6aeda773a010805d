// The scene dump read back as JSON: structure, world positions, drawing
// order, the optional fields, and text that needs escaping.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/app/SceneDump.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "tests/support/TestData.h"

namespace {

// A node that shows a picture, as sprites do.
class PictureNode : public eng::Node {
public:
    // Autoreleased like the other nodes, so the jewel lives on through the parent it is added to.
    static PictureNode* create() {
        auto* node = new PictureNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Overriding these two is all it takes for the dump to show another type and an image, so the
    // dump needs no knowledge of the class.
    const char* getTypeName() const override { return "PictureNode"; }
    std::string getImageName() const override { return "jewels/img_jewel3.png"; }
};

class SceneDumpTest : public ::testing::Test {
protected:
    // Builds root, field and jewel nested in each other, with the label beside the field. Every
    // value differs from its default where a test reads it, so a field the dump left out or mixed
    // up would show.
    void SetUp() override {
        root_ = eng::Node::create();
        root_->setName("root");
        root_->setPosition(100, 200);

        // A scaled parent: the child's world position follows its transform.
        auto* field = eng::Node::create();
        field->setName("field");
        field->setTag(7);
        field->setPosition(10, 20);
        field->setScale(2.0f);
        root_->addChild(field, 1);

        auto* jewel = PictureNode::create();
        jewel->setName("jewel");
        jewel->setPosition(5, 5);
        jewel->setOpacity(128);
        // Hidden on purpose: the dump has to list invisible nodes too and mark them as such, not
        // drop them.
        jewel->setVisible(false);
        field->addChild(jewel);

        // z -1: drawn before the field although added after it.
        label_ = eng::Label::createWithTTF("", testsupport::testFontPath(), 24);
        ASSERT_NE(label_, nullptr);
        label_->setName("say \"hi\"\\");
        root_->addChild(label_, -1);
    }
    // Nothing else owns the tree, so emptying the pool is what frees it. The raw pointers below
    // are valid only until then.
    void TearDown() override { eng::AutoreleasePool::getInstance().clear(); }

    // Holds a reference to the root while it is being written and gives it back afterwards, so a
    // test may dump more than once. A parse error is a non-fatal check because a fatal one cannot
    // be used in a function that returns a value.
    rapidjson::Document dump() {
        root_->retain();
        std::string json = eng::SceneDump::toJson(*root_);
        root_->release();
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
        EXPECT_FALSE(doc.HasParseError()) << json;
        return doc;
    }

    eng::Node* root_ = nullptr;
    eng::Label* label_ = nullptr;
};

TEST_F(SceneDumpTest, WritesTheTreeInDrawingOrderWithWorldPositions) {
    rapidjson::Document doc = dump();
    ASSERT_TRUE(doc.IsObject());
    EXPECT_STREQ(doc["type"].GetString(), "Node");
    EXPECT_STREQ(doc["name"].GetString(), "root");
    EXPECT_DOUBLE_EQ(doc["x"].GetDouble(), 100.0) << "a root's position is its world position";
    EXPECT_DOUBLE_EQ(doc["y"].GetDouble(), 200.0);
    EXPECT_FALSE(doc.HasMember("image")) << "plain nodes show no picture";
    EXPECT_FALSE(doc.HasMember("text")) << "only labels carry text";

    // The label was added last but has z -1 against the field's 1, so it comes first: the order is
    // that of drawing, not of adding.
    const auto& children = doc["children"];
    ASSERT_EQ(children.Size(), 2u);
    EXPECT_STREQ(children[0]["type"].GetString(), "Label") << "z -1 is drawn first";
    const auto& field = children[1];
    EXPECT_STREQ(field["name"].GetString(), "field");
    EXPECT_EQ(field["tag"].GetInt(), 7);
    // The root is not scaled, so positions add up: 100 + 10 = 110 and 200 + 20 = 220. The field's
    // own scale affects only its children, such as the jewel at 110 + 5 * 2 = 120.
    EXPECT_DOUBLE_EQ(field["x"].GetDouble(), 110.0);
    EXPECT_DOUBLE_EQ(field["y"].GetDouble(), 220.0);

    const auto& jewel = field["children"][0];
    EXPECT_STREQ(jewel["type"].GetString(), "PictureNode");
    EXPECT_STREQ(jewel["image"].GetString(), "jewels/img_jewel3.png");
    EXPECT_DOUBLE_EQ(jewel["x"].GetDouble(), 120.0) << "(5, 5) scaled by 2 from (110, 220)";
    EXPECT_DOUBLE_EQ(jewel["y"].GetDouble(), 230.0);
    EXPECT_FALSE(jewel["visible"].GetBool());
    EXPECT_EQ(jewel["opacity"].GetInt(), 128);
    EXPECT_TRUE(jewel["children"].IsArray());
    EXPECT_EQ(jewel["children"].Size(), 0u);
}

TEST_F(SceneDumpTest, EscapesTextAndNames) {
    // Covers a line break, quotes, a tab, a backslash, the control character 1 and a two-byte
    // UTF-8 letter. JSON allows no raw control characters inside strings, so a single one left
    // unescaped would already fail the parsing in dump().
    const std::string text = "line one\nline \"two\"\t\\ \x01 \xc3\xa9";
    label_->setString(text);
    rapidjson::Document doc = dump();
    const auto& label = doc["children"][0];
    ASSERT_TRUE(label.HasMember("text"));
    // Compared by length and content, so the text must come back byte for byte.
    EXPECT_EQ(std::string(label["text"].GetString(), label["text"].GetStringLength()), text);
    EXPECT_STREQ(label["name"].GetString(), "say \"hi\"\\");
}

TEST_F(SceneDumpTest, AnEmptyLabelStillHasItsText) {
    rapidjson::Document doc = dump();
    const auto& label = doc["children"][0];
    // Fatal because RapidJSON's [] must not be used for a member that is absent. An empty text has
    // to stay distinguishable from a node that has no text at all.
    ASSERT_TRUE(label.HasMember("text")) << "a label without text dumps \"text\": \"\"";
    EXPECT_STREQ(label["text"].GetString(), "");
}

}  // namespace
