/*
 * Gives tests one ordered record of strings to compare: Probe writes the calls a container's
 * kernel makes, Script writes the callbacks a scene object receives, and both push to the list
 * behind Calls(), which Take() empties. Bindings are supplied as factories wrapping a lambda, so a
 * test can register them before the container they fill exists.
 */
#pragma once
// The engine fixture and its call recorder, an installer made from a lambda, a service that records
// every kernel call and a script that records its callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"

namespace RuntimeTest {

using EngineTesting::Calls;

inline std::vector<std::string> Take() { return EngineTesting::TakeCalls(); }

class LambdaInstaller final : public Engine::DI::Installer {
public:
    explicit LambdaInstaller(std::function<void(Engine::DI::DiContainer&)> install) : _install(std::move(install)) {}
    // Container() is asked when the bindings are installed, so the lambda gets the container this
    // installer was given by then.
    void InstallBindings() override { _install(Container()); }

private:
    std::function<void(Engine::DI::DiContainer&)> _install;
};

// The factory keeps its own copy of the lambda and makes a new installer on each call. What the
// lambda itself captures by reference must outlive the last call.
inline Engine::GameRuntime::InstallerFactory Installing(std::function<void(Engine::DI::DiContainer&)> install) {
    return [install] { return std::make_shared<LambdaInstaller>(install); };
}

// Records "<name>.<Call>" for every kernel contract.
class Probe : public Engine::DI::IInitializable,
              public Engine::DI::ITickable,
              public Engine::DI::ILateTickable,
              public Engine::DI::IFixedTickable,
              public Engine::DI::IDisposable {
public:
    explicit Probe(std::string name) : name(std::move(name)) {}
    void Initialize() override { Calls().push_back(name + ".Initialize"); }
    void Tick() override { Calls().push_back(name + ".Tick"); }
    void LateTick() override { Calls().push_back(name + ".LateTick"); }
    void FixedTick() override { Calls().push_back(name + ".FixedTick"); }
    void Dispose() override { Calls().push_back(name + ".Dispose"); }
    std::string name;
};

// Binds a Probe named `name` to its contracts.
inline Engine::GameRuntime::InstallerFactory ProbeInstaller(const std::string& name) {
    // The name is captured by value because the factory can outlive the argument; WithArguments
    // passes it to Probe's constructor.
    return Installing([name](Engine::DI::DiContainer& c) { c.BindInterfacesAndSelfTo<Probe>().AsSingle().WithArguments(name); });
}

// Records the script callbacks as "<object>.<Callback>".
class Script : public Engine::SceneComponent {
public:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Reads the object's name at the time of the call, so an object "door" gives "door.Awake".
    void Note(const char* what) { Calls().push_back(sceneObject().name() + "." + what); }
};

using RuntimeFixture = EngineTesting::EngineFixture;

} // namespace RuntimeTest
