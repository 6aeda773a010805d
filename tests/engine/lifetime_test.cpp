// A node's timer, action and touch listener never run after the node is
// destroyed, whatever removes it and in whatever order: its own callbacks,
// another node's, its parent's removal, a scene switch or a director reset.
// The engine marks what goes during a frame and sweeps after it, so the
// callbacks that do the removing run on live objects too (the sanitizer
// build checks that).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestDirector.h"

using testsupport::TestDirector;

namespace {

// What the callbacks of one node saw; outlives the node.
struct Record {
    bool destroyed = false;
    int callsAfterDestruction = 0;
    int calls = 0;
    void hit() {
        ++calls;
        if (destroyed) ++callsAfterDestruction;
    }
};

class Tracked : public eng::Node {
public:
    static Tracked* create(std::shared_ptr<Record> record) {
        auto* node = new Tracked();
        node->record_ = std::move(record);
        node->autorelease();
        return node;
    }
    ~Tracked() override { record_->destroyed = true; }

private:
    std::shared_ptr<Record> record_;
};

struct World {
    TestDirector& td;
    eng::Node* parent;  // holds the victim
    eng::Node* victim;  // has a timer, an action and a listener
    eng::Node* killer;  // a sibling of the parent with its own callbacks
};

struct RemovalCase {
    std::string name;
    std::function<void(World&)> arrange;  // arms whatever removes the victim
};

class RemovalTest : public ::testing::TestWithParam<RemovalCase> {};

eng::EventListenerTouchOneByOne* claimAll(eng::Node* node, std::function<void()> onBegan) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [onBegan](eng::Touch*, eng::Event*) {
        onBegan();
        return true;
    };
    listener->onTouchEnded = [onBegan](eng::Touch*, eng::Event*) { onBegan(); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

TEST_P(RemovalTest, NothingOfTheNodeRunsAfterItIsDestroyed) {
    TestDirector td;
    auto record = std::make_shared<Record>();
    auto* parent = eng::Node::create();
    auto* killer = eng::Node::create();
    td.scene()->addChild(parent, 0);
    td.scene()->addChild(killer, 1);  // in front: its listener hears first
    Tracked* victim = Tracked::create(record);
    parent->addChild(victim);
    td.step(1);  // only the tree holds the nodes from here on

    victim->schedule([record](float) { record->hit(); }, "tick");
    victim->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.0f), eng::CallFunc::create([record] { record->hit(); })})));
    claimAll(victim, [record] { record->hit(); });

    World world{td, parent, victim, killer};
    GetParam().arrange(world);
    for (int i = 0; i < 10; ++i) {
        td.step(1);
        td.tap(10, 10);
    }
    EXPECT_TRUE(record->destroyed) << "the node should be gone";
    EXPECT_EQ(record->callsAfterDestruction, 0);
    EXPECT_GT(record->calls, 0) << "its callbacks ran while it lived";
}

INSTANTIATE_TEST_SUITE_P(
    Lifetime, RemovalTest,
    ::testing::Values(
        RemovalCase{"OwnTimerRemovesItself",
                    [](World& w) {
                        eng::Node* v = w.victim;
                        v->scheduleOnce([v](float) { v->removeFromParent(); }, 0.05f, "vanish");
                    }},
        RemovalCase{"OwnActionRemovesItself",
                    [](World& w) {
                        w.victim->runAction(eng::Sequence::create(
                            {eng::DelayTime::create(0.05f), eng::RemoveSelf::create()}));
                    }},
        RemovalCase{"OwnListenerRemovesItself",
                    [](World& w) {
                        eng::Node* v = w.victim;
                        claimAll(v, [v] { v->removeFromParent(); });
                    }},
        RemovalCase{"OtherNodesTimerRemovesIt",
                    [](World& w) {
                        eng::Node* v = w.victim;
                        w.killer->scheduleOnce([v](float) { v->removeFromParent(); }, 0.0f, "k");
                    }},
        RemovalCase{"OtherNodesListenerRemovesItsParent",
                    [](World& w) {
                        eng::Node* p = w.parent;
                        auto done = std::make_shared<bool>(false);
                        claimAll(w.killer, [p, done] {
                            if (!*done) p->removeFromParent();
                            *done = true;
                        });
                    }},
        RemovalCase{"ParentRemovedWithoutCleanupAndDropped",
                    [](World& w) {
                        eng::Node* p = w.parent;
                        w.killer->scheduleOnce([p](float) { p->removeFromParentAndCleanup(false); },
                                               0.05f, "k");
                    }},
        RemovalCase{"RemovedChildThenParentInOneCallback",
                    [](World& w) {
                        eng::Node* v = w.victim;
                        eng::Node* p = w.parent;
                        w.killer->scheduleOnce(
                            [v, p](float) {
                                v->retain();
                                v->removeFromParentAndCleanup(false);
                                p->removeFromParent();
                                v->release();  // the last owner lets go inside the tick
                            },
                            0.05f, "k");
                    }},
        RemovalCase{"SceneReplaced",
                    [](World& w) {
                        TestDirector* td = &w.td;
                        w.killer->scheduleOnce(
                            [td](float) { td->director()->replaceScene(eng::Scene::create()); },
                            0.05f, "k");
                    }},
        RemovalCase{"AllChildrenRemovedByTheScene",
                    [](World& w) {
                        eng::Node* scene = w.td.scene();
                        w.victim->scheduleOnce([scene](float) { scene->removeAllChildren(); },
                                               0.05f, "k");
                    }}),
    [](const auto& info) { return info.param.name; });

TEST(Lifetime, ResetDestroysTheSceneAndSilencesEverything) {
    auto record = std::make_shared<Record>();
    {
        TestDirector td;
        Tracked* victim = Tracked::create(record);
        td.scene()->addChild(victim);
        victim->schedule([record](float) { record->hit(); }, "tick");
        td.step(2);
    }
    EXPECT_TRUE(record->destroyed);
    eng::Director::getInstance()->mainLoop(TestDirector::kFrame);
    EXPECT_EQ(record->callsAfterDestruction, 0);
    EXPECT_EQ(record->calls, 2);
}

// A program that keeps its renderer and a drawn texture in statics (as the
// benchmarks do) ends cleanly: whatever order the statics die in, the
// renderer still finds the engine's record of live textures.
TEST(LifetimeDeathTest, StaticRendererAndTextureEndCleanlyAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createHeadless();
            static eng::RefPtr<eng::Texture> texture = eng::Texture::createWithImage(
                eng::Image(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
            texture->getSdlTexture(renderer->getSdlRenderer());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
