#pragma once
// The engine fixture with its call recorder, and a boot that runs this package's load-time hooks the way the game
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
#include "engine/testing/EngineFixture.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/common/timing/VerrinTime.h"

namespace TimingTest {

using EngineTesting::Calls;
inline void Mark(std::string what) { Calls().push_back(std::move(what)); }
inline std::vector<std::string> Take() { return EngineTesting::TakeCalls(); }

class TimingFixture : public EngineTesting::EngineFixture {
protected:
    void TearDown() override {
        Verrin::Common::VerrinTime::SetPause(false);
        EngineFixture::TearDown();
    }

    static void Boot() {
        Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Engine::Application::Boot("Main");
    }
};

} // namespace TimingTest
