// The scene graph: drawing order by z-order (equal z keeps the order of
// arrival), opacity and colour cascade, transforms and their cache, layers
// that ignore their anchor, and a node that changes parent keeping its
// actions and timers.

#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestDirector.h"

using eng::Vec2;
using testsupport::RecordingRenderer;
using testsupport::TestDirector;

namespace {

// Logs its name, displayed opacity and world origin when drawn.
class DrawProbe : public eng::Node {
public:
    // The list is borrowed, so it must outlive the drawing of the probe. The pool takes over the
    // creating reference, so the probe needs a parent that holds it before the pool drains.
    static DrawProbe* create(const std::string& name, std::vector<DrawProbe*>* drawn) {
        auto* probe = new DrawProbe();
        probe->setName(name);
        probe->drawn_ = drawn;
        probe->autorelease();
        return probe;
    }
    // Appending itself makes the list's order the drawing order. The values are copies taken at
    // drawing time, so a test that changes a node must draw again before it reads them. Mapping
    // (0, 0) through the world transform gives the node's own lower left corner in world space.
    void draw(eng::Renderer&, const eng::Transform& world) override {
        drawn_->push_back(this);
        lastOpacity = displayedOpacity_;
        lastColour = displayedColor_;
        lastOrigin = world.apply({0, 0});
    }
    uint8_t lastOpacity = 0;
    eng::Color3B lastColour;
    Vec2 lastOrigin;

private:
    std::vector<DrawProbe*>* drawn_ = nullptr;
};

// Content made on demand: a square whose side is the count of changes asked
// for, remembering how often it was made.
class PendingSquare : public eng::Node {
public:
    // The centred anchor makes the transform depend on the size, so a size that is out of date
    // also shows up as a wrong position.
    static PendingSquare* create() {
        auto* square = new PendingSquare();
        square->init();
        square->setAnchorPoint({0.5f, 0.5f});
        square->autorelease();
        return square;
    }
    // Counts and marks, but leaves the size alone: ten calls leave the node at its old size until
    // something needs the content.
    void grow() {
        ++side_;
        markContentPending();
    }
    int made = 0;

protected:
    // Sets the size from the running total rather than adding a step, so one call catches up with
    // any number of grow() calls.
    void makePendingContent() override {
        ++made;
        setContentSize(eng::Size(float(side_), float(side_)));
    }

private:
    int side_ = 0;
};

class SceneGraphTest : public ::testing::Test {
protected:
    // Draws one frame and returns the names in the order drawn. Some tests drop the result and use
    // it just to refresh the probes' last values. The list is cleared first, or names from the
    // previous frame would come back too.
    std::vector<std::string> drawOrder() {
        drawn.clear();
        td.director()->drawScene(renderer);
        std::vector<std::string> names;
        for (DrawProbe* p : drawn) names.push_back(p->getName());
        return names;
    }
    DrawProbe* probe(const std::string& name) { return DrawProbe::create(name, &drawn); }

    TestDirector td;
    RecordingRenderer renderer;
    std::vector<DrawProbe*> drawn;
};

TEST_F(SceneGraphTest, ZOrderThenOrderOfArrival) {
    eng::Node* root = probe("root");
    td.scene()->addChild(root);
    root->addChild(probe("a"), 1);
    root->addChild(probe("b"), 0);
    root->addChild(probe("c"), 1);
    root->addChild(probe("d"), -1);
    root->addChild(probe("e"), 0);
    // Children with a negative z come before the parent itself and the rest after it: d (-1),
    // root, then b and e (0), then a and c (1).
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"d", "root", "b", "e", "a", "c"}));

    root->getChildByName("b")->setLocalZOrder(1);  // moved: after the others of z 1
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"d", "root", "e", "a", "c", "b"}));
    // The stored child list is in the new order as well, not just the drawing.
    EXPECT_EQ(root->getChildren().back()->getName(), "b");
}

TEST_F(SceneGraphTest, InvisibleNodesAndTheirChildrenAreSkipped) {
    eng::Node* parent = probe("parent");
    parent->addChild(probe("child"));
    td.scene()->addChild(parent);
    td.scene()->addChild(probe("other"));
    // The child's own visible flag stays set, so its absence from the list comes from the hidden
    // parent alone.
    parent->setVisible(false);
    EXPECT_EQ(drawOrder(), std::vector<std::string>{"other"});
}

TEST_F(SceneGraphTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    DrawProbe* parent = probe("parent");
    DrawProbe* child = probe("child");
    DrawProbe* grandchild = probe("grandchild");
    td.scene()->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);

    drawOrder();
    EXPECT_EQ(child->lastOpacity, 128) << "no cascade: own opacity";
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    drawOrder();
    EXPECT_EQ(child->lastOpacity, 64);  // 128 * 128 / 255
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    // The child was given no colour of its own, so what it shows is the parent's colour passed
    // down.
    EXPECT_EQ(child->lastColour, eng::Color3B(255, 0, 128));
    EXPECT_EQ(grandchild->lastOpacity, 255) << "the child itself does not cascade";

    child->setCascadeOpacityEnabled(true);
    drawOrder();
    // The cascade multiplies by the parent's displayed opacity, not its own: 255 * 64 / 255 = 64.
    // Using the child's own 128 would give 128.
    EXPECT_EQ(grandchild->lastOpacity, 64);
}

TEST_F(SceneGraphTest, WorldTransformFollowsAMovedParentEvenWhileHidden) {
    eng::Node* parent = eng::Node::create();
    DrawProbe* child = probe("child");
    td.scene()->addChild(parent);
    parent->addChild(child);
    child->setPosition(10, 0);
    // This frame gives the child a computed world transform. Without it there would be no old
    // value to go stale later in the test.
    drawOrder();
    EXPECT_EQ(child->lastOrigin, Vec2(10, 0));

    child->setVisible(false);
    parent->setPosition(100, 200);
    drawOrder();  // the child is skipped while its parent moves
    child->setVisible(true);
    drawOrder();
    // Parent (100, 200) plus the child's (10, 0). If the parent's move were passed on just to
    // children visited in that frame, the hidden child would still report (10, 0).
    EXPECT_EQ(child->lastOrigin, Vec2(110, 200)) << "a stale cached transform";
}

// Many changes between two looks make the content once; the size, the
// transform (through the anchor) and drawing each see it up to date.
TEST_F(SceneGraphTest, PendingContentIsMadeOnceWhenNextNeeded) {
    auto* square = PendingSquare::create();
    td.scene()->addChild(square);
    square->setPosition(100, 100);
    for (int i = 0; i < 10; ++i) square->grow();
    EXPECT_EQ(square->made, 0) << "nothing is made before it is needed";
    EXPECT_EQ(square->getContentSize(), eng::Size(10, 10));
    // Asking again without a change must not make the content again, which the count of 1 below
    // confirms.
    EXPECT_EQ(square->getContentSize(), eng::Size(10, 10));
    EXPECT_EQ(square->made, 1);

    square->grow();
    // The eleventh grow() gives side 11, so the corner lies half of it from the position: 100 -
    // 5.5 = 94.5. No size was asked for, so the conversion itself has to bring the content up to
    // date.
    EXPECT_EQ(square->convertToWorldSpace({0, 0}), Vec2(94.5f, 94.5f))
        << "the anchor moved with the new size";
    EXPECT_EQ(square->made, 2);

    square->grow();
    square->grow();
    td.director()->drawScene(renderer);
    td.director()->drawScene(renderer);
    EXPECT_EQ(square->made, 3) << "drawing makes it once, then it is up to date";
    // Side 13 after two more changes: 100 - 6.5 = 93.5.
    EXPECT_EQ(square->getBoundingBox(), eng::Rect(93.5f, 93.5f, 13, 13));
}

TEST(NodeGeometry, AnchorScaleRotationAndConversions) {
    TestDirector td;
    auto* parent = eng::Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    td.scene()->addChild(parent);
    auto* node = eng::Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 10);
    parent->addChild(node);

    // The anchor (the centre) sits at the position in the parent.
    EXPECT_EQ(node->getBoundingBox(), eng::Rect(-10, 0, 40, 20));
    // The point (20, 10) is the anchor of the 40 by 20 node, so it lands on the position (10, 10)
    // in the parent, and the parent's scale and position give 100 + 2 * 10 = 120.
    Vec2 centre = node->convertToWorldSpace({20, 10});
    EXPECT_FLOAT_EQ(centre.x, 120.0f);
    EXPECT_FLOAT_EQ(centre.y, 120.0f);
    Vec2 back = node->convertToNodeSpace(centre);
    EXPECT_NEAR(back.x, 20.0f, 1e-4f);
    EXPECT_NEAR(back.y, 10.0f, 1e-4f);
    // The AR variants measure from the anchor instead of the corner, so the centre becomes 0.
    EXPECT_NEAR(node->convertToNodeSpaceAR(centre).x, 0.0f, 1e-4f);

    node->setRotation(90.0f);  // clockwise: the right edge points down
    // Turned clockwise with y pointing up, (20, 0) from the anchor becomes (0, -20). The parent's
    // scale doubles it, so y is 120 - 40 = 80 while x stays at 120.
    Vec2 right = node->convertToWorldSpaceAR({20, 0});
    EXPECT_NEAR(right.x, 120.0f, 1e-3f);
    EXPECT_NEAR(right.y, 80.0f, 1e-3f);
    // The box is in the parent's space: the quarter turn swaps 40 by 20 into 20 by 40, and the
    // parent's scale of 2 does not enter.
    eng::Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 40.0f, 1e-3f);
}

TEST(NodeGeometry, LayersAndScenesArePlacedByTheirCorner) {
    TestDirector td;
    auto* layer = eng::Layer::create();
    EXPECT_EQ(layer->getContentSize(), eng::Size(1242, 2208));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(0, 100);
    td.scene()->addChild(layer);
    Vec2 corner = layer->convertToWorldSpace({0, 0});
    // With the anchor ignored, the corner itself is at the position.
    EXPECT_EQ(corner, Vec2(0, 100));
    layer->setIgnoreAnchorPointForPosition(false);  // now the centre is at the position
    // The position is still (0, 100). The corner moves by half the size, 1242 / 2 = 621 and 2208 /
    // 2 = 1104.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(-621, 100 - 1104));
}

TEST(NodeHierarchy, LookupsByTagAndName) {
    TestDirector td;
    auto* a = eng::Node::create();
    td.scene()->addChild(a, 0, "running_scene");
    auto* b = eng::Node::create();
    a->addChild(b, 3, 1112);
    EXPECT_EQ(td.scene()->getChildByName("running_scene"), a);
    EXPECT_EQ(a->getChildByTag(1112), b);
    EXPECT_EQ(b->getLocalZOrder(), 3);
    // b is a grandchild of the scene, so this search has to go below the first level, while
    // getChildByTag above was asked on b's direct parent.
    EXPECT_EQ(td.findByTag(1112), b);
    EXPECT_EQ(td.findByName("running_scene"), a);
    EXPECT_EQ(b->getScene(), td.scene());
    a->removeChildByTag(1112);
    EXPECT_EQ(td.findByTag(1112), nullptr);
}

TEST(NodeHierarchy, ReparentedNodeStaysAliveWithItsActionsAndTimers) {
    TestDirector td;
    auto* from = eng::Node::create();
    auto* to = eng::Node::create();
    td.scene()->addChild(from);
    td.scene()->addChild(to);
    auto* enemy = eng::Node::create();
    from->addChild(enemy);
    td.step(1);  // the pool lets go: only the parent holds the enemy now
    enemy->runAction(eng::MoveBy::create(1.0f, {60, 0}));
    int ticks = 0;
    enemy->schedule([&](float) { ++ticks; }, "tick");
    td.step(30);

    // The old parent holds the last reference, so without this one the removal would destroy the
    // enemy before it reaches its new parent.
    enemy->retain();
    // Passing false keeps actions and timers. With cleanup the move would stop halfway and the
    // ticks would stay at 30.
    enemy->removeFromParentAndCleanup(false);
    to->addChild(enemy, 5);
    // Must come after addChild, once the new parent holds its own reference.
    enemy->release();
    td.step(30);

    EXPECT_EQ(enemy->getParent(), to);
    EXPECT_EQ(enemy->getPositionX(), 60.0f) << "the move went on in the new parent";
    // 30 ticks before the change of parent and 30 after it, so no frame was lost or counted twice.
    EXPECT_EQ(ticks, 60);
}

TEST(NodeHierarchy, RemovalWithCleanupStopsTheWholeSubtree) {
    TestDirector td;
    // The smart pointer keeps the parent, and through it the child, alive while they are outside
    // the scene.
    eng::RefPtr<eng::Node> parent = eng::Node::create();
    auto* child = eng::Node::create();
    parent->addChild(child);
    td.scene()->addChild(parent.get());
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(eng::MoveBy::create(1.0f, {60, 0}));
    // Without an argument the removal cleans up, unlike removeFromParentAndCleanup(false).
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Entering the scene again would wake a timer that was merely paused, so zero ticks after
    // these steps show it was really removed.
    td.scene()->addChild(parent.get());
    td.step(5);
    EXPECT_EQ(ticks, 0);
}

TEST(NodeHierarchy, FocusableNodesAreListedWhileAliveAndFocusable) {
    TestDirector td;
    auto listed = [](const eng::Node* node) {
        const auto& nodes = eng::Node::getFocusableNodes();
        return std::count(nodes.begin(), nodes.end(), node);
    };
    const size_t before = eng::Node::getFocusableNodes().size();
    eng::RefPtr<eng::Node> a = eng::Node::create();
    eng::RefPtr<eng::Node> b = eng::Node::create();
    eng::RefPtr<eng::Node> c = eng::Node::create();
    for (eng::Node* node : {a.get(), b.get(), c.get()}) node->setFocusable(true);
    td.step(1);  // the pool lets go: only the pointers here hold them
    a->setFocusable(true);
    EXPECT_EQ(listed(a.get()), 1) << "set twice, listed once";
    a->setFocusable(false);
    EXPECT_EQ(listed(a.get()), 0);
    EXPECT_EQ(listed(b.get()), 1) << "the others keep their places";
    EXPECT_EQ(listed(c.get()), 1);
    b = nullptr;  // destroyed while focusable
    EXPECT_EQ(listed(c.get()), 1);
    EXPECT_EQ(eng::Node::getFocusableNodes().size(), before + 1);
    c = nullptr;
    EXPECT_EQ(eng::Node::getFocusableNodes().size(), before);
}

// A node that adds `entered` to the log when it enters the running scene and
// `exited` when it leaves it.
struct LoggingNode : eng::Node {
    std::string* log = nullptr;
    std::string entered;
    std::string exited;
    void onEnter() override {
        eng::Node::onEnter();
        *log += entered;
    }
    void onExit() override {
        eng::Node::onExit();
        *log += exited;
    }
};

LoggingNode* loggingNode(std::string* log, std::string entered, std::string exited) {
    auto* node = new LoggingNode();
    node->log = log;
    node->entered = std::move(entered);
    node->exited = std::move(exited);
    node->autorelease();
    return node;
}

TEST(NodeLifecycle, EnterAndExitFollowTheRunningScene) {
    TestDirector td;
    std::string log;
    auto* holder = eng::Node::create();
    LoggingNode* watcher = loggingNode(&log, "enter ", "exit ");
    holder->addChild(watcher);
    EXPECT_EQ(log, "") << "not in a running scene yet";
    td.scene()->addChild(holder);
    EXPECT_TRUE(watcher->isRunning());
    td.runScene(eng::Scene::create());
    EXPECT_EQ(log, "enter exit ");
}

// A headless run draws nothing, so the order children enter and leave in must
// not depend on whether a frame has sorted them yet.
TEST(NodeLifecycle, ChildrenEnterAndExitInDrawingOrderBeforeAnyFrame) {
    TestDirector td;
    std::string log;
    auto* holder = eng::Node::create();
    // Each child logs its letter entering and the capital leaving.
    for (auto [name, z] : {std::pair{"a", 2}, {"b", -1}, {"c", 0}, {"d", 2}}) {
        std::string capital(name);
        capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
        holder->addChild(loggingNode(&log, name, capital), z);
    }
    td.scene()->addChild(holder);
    td.runScene(eng::Scene::create());
    EXPECT_EQ(log, "bcadBCAD");
}

// Counts what happens to each of a holder's children; the first one takes
// all its siblings out of the holder as it enters or leaves.
struct Sibling : eng::Node {
    int* entered = nullptr;
    int* destroyed = nullptr;
    bool removesOthers = false;
    ~Sibling() override { ++*destroyed; }
    void onEnter() override {
        eng::Node::onEnter();
        ++*entered;
        if (removesOthers) removeSiblings();
    }
    void onExit() override {
        eng::Node::onExit();
        if (removesOthers) removeSiblings();
    }
    void removeSiblings() {
        const std::vector<eng::Node*> all = getParent()->getChildren();
        for (eng::Node* other : all) {
            if (other != this) other->removeFromParent();
        }
    }
};

// The walk keeps the children it started with alive to its end (the
// sanitizer build checks it) and skips those taken out meanwhile; for a few
// children and for more than the walk holds without an allocation.
TEST(NodeLifecycle, ChildrenTakenOutDuringTheWalkStayAliveAndAreSkipped) {
    for (int count : {4, 40}) {
        for (bool onEntering : {true, false}) {
            SCOPED_TRACE(std::to_string(count) + (onEntering ? " children entering" : " leaving"));
            TestDirector td;
            int entered = 0;
            int destroyed = 0;
            eng::RefPtr<eng::Node> holder(eng::Node::create());
            Sibling* first = nullptr;
            for (int i = 0; i < count; ++i) {
                auto* child = new Sibling();
                child->entered = &entered;
                child->destroyed = &destroyed;
                child->autorelease();
                holder->addChild(child);
                if (first == nullptr) first = child;
            }
            td.step(1);  // only the tree holds the children from here on
            first->removesOthers = onEntering;
            td.scene()->addChild(holder.get());
            first->removesOthers = true;
            if (!onEntering) td.runScene(eng::Scene::create());
            EXPECT_EQ(entered, onEntering ? 1 : count);
            EXPECT_EQ(destroyed, count - 1) << "the siblings go once the walk is over";
            EXPECT_EQ(holder->getChildren().size(), 1u);
            first->removesOthers = false;
        }
    }
}

}  // namespace
