#pragma once
// A bridge test's world: the JNI Java side in place, the Java record empty,
// default Java answers, the achievement table filled, and the advert
// effects recorded in order instead of acting on the scene and the music.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/GSCommunicator.h"
#include "bridge/IronSourceCommunicator.h"
#include "bridge/JavaSide.h"
#include "bridge/JniJavaSide.h"
#include "tests/bridge/jvm_environment.h"

class BridgeFixture : public testing::Test {
protected:
    void SetUp() override {
        previous_ = JavaSide::install(makeSide());
        bridgetest::clearJavaAnswers();
        bridgetest::takeJavaCalls();
        GSCommunicator::getInstance()->fillAchievementTable();
        IronSourceCommunicator::getInstance()->setEffects(recordingEffects());
    }
    void TearDown() override {
        IronSourceCommunicator::getInstance()->setEffects(AdvertEffects{});
        bridgetest::clearJavaAnswers();
        JavaSide::install(std::move(previous_));
    }

    virtual std::unique_ptr<JavaSide> makeSide() { return std::make_unique<JniJavaSide>(); }

    AdvertEffects recordingEffects() {
        AdvertEffects effects;
        effects.blockInput = [this] { events.push_back("block"); };
        effects.unblockInput = [this] { events.push_back("unblock"); };
        effects.pauseMusic = [this] { events.push_back("music off"); };
        effects.resumeMusic = [this] { events.push_back("music on"); };
        effects.pauseGame = [this] { events.push_back("pause"); };
        effects.resumeGame = [this] { events.push_back("resume"); };
        return effects;
    }

    static std::string achievementId(int index) {
        return GSCommunicator::getInstance()->getAchievementIds().at(static_cast<size_t>(index));
    }

    std::vector<std::string> events;
    std::unique_ptr<JavaSide> previous_;
};
