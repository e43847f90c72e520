#pragma once
// A clean engine per test with a manual clock, so frames step by the deltas a test chooses.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"

namespace UiTest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
    }
    void TearDown() override { Engine::Application::Reset(); }
};

} // namespace UiTest
