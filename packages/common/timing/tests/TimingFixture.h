#pragma once
// A clean engine on a manual clock, and a boot that runs this package's load-time hooks the way the game
// does (routine host, frame-loop hooks, main-thread drain). Each test runs in its own process, so the
// package's process-wide timing state starts fresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"

namespace TimingTest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
inline void Mark(std::string what) { Calls().push_back(std::move(what)); }
// Calls recorded since the last Take, then forgets them.
inline std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(Calls());
    return out;
}

class TimingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Calls().clear();
    }
    void TearDown() override {
        Verrin::Common::VerrinTime::SetPause(false);
        Engine::Application::Reset();
        Calls().clear();
    }

    static void Boot() {
        Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Main");
    }

    static void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(delta);
    }

    std::shared_ptr<Engine::ManualClock> clock;
};

} // namespace TimingTest
