#pragma once
// A bridge test's world with the engine's director in it: BridgeFixture's
// Java side, record and advert effects, and a director reset before and
// after the test, so its scheduler, main-thread queue and pending capture
// start empty and leave nothing behind.

#include "engine/director/Director.h"
#include "tests/bridge/bridge_fixture.h"

class DirectorBridgeFixture : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        eng::Director::getInstance()->reset();
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        BridgeFixture::TearDown();
    }
};
