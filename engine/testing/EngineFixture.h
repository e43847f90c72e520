#pragma once
// A clean engine per test with a manual clock, and one call recorder that test doubles append to
// ("<who>.<Call>") and tests take from.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"

namespace EngineTesting {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The calls recorded since the last take, then forgets them.
inline std::vector<std::string> TakeCalls() {
    std::vector<std::string> out;
    out.swap(Calls());
    return out;
}

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Calls().clear();
    }
    void TearDown() override {
        Engine::Application::Reset();
        Calls().clear();
    }

    static std::vector<std::string> Take() { return TakeCalls(); }

    // The calls recorded since the last Take that start with one of the prefixes.
    static std::vector<std::string> TakeMatching(std::initializer_list<std::string> prefixes) {
        std::vector<std::string> out;
        for (const std::string& call : Take())
            for (const std::string& p : prefixes)
                if (call.rfind(p, 0) == 0) {
                    out.push_back(call);
                    break;
                }
        return out;
    }

    static void Frames(int count, float delta = 0.02f) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(delta);
    }

    std::shared_ptr<Engine::ManualClock> clock;
};

} // namespace EngineTesting
