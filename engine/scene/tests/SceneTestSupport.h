#pragma once
// Shared fixture: a clean engine with a manual clock, and a call recorder for callback order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace SceneTest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records every lifecycle callback as "<label>.<Callback>".
class Recorder : public Engine::SceneComponent {
public:
    explicit Recorder(std::string label = "R") : label(std::move(label)) {}
    std::string label;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

protected:
    void Note(const char* what) { Calls().push_back(label + "." + what); }
};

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

    // Calls recorded since the last Take, then forgets them.
    static std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(Calls());
        return out;
    }

    static void Frames(int count, float delta = 0.02f) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(delta);
    }

    std::shared_ptr<Engine::ManualClock> clock;
};

} // namespace SceneTest
