/*
 * Gives scene tests one shared list of call lines to check the order of events. Mark and Recorder
 * append to the list behind Calls(), and a test drains it with Take() and compares it with the
 * sequence it expects. A label on every Recorder line tells several recorders in one test apart.
 */
#pragma once
// The engine fixture and its call recorder, and a component that records its lifecycle callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"

namespace SceneTest {

using EngineTesting::Calls;
using EngineFixture = EngineTesting::EngineFixture;

// Records one call line.
inline void Mark(std::string what) { Calls().push_back(std::move(what)); }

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
    // Subclasses call this for callbacks of their own, so their lines join the same sequence.
    // Label "a" with "Awake" gives "a.Awake".
    void Note(const char* what) { Calls().push_back(label + "." + what); }
};

} // namespace SceneTest
