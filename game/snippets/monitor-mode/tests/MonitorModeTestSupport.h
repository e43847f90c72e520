/*
 * Gives each monitor-mode component test a fresh scene without booting the game or running its
 * installers. A test calls Make, sets the component's fields while its object is still inactive,
 * then calls Wake to inject and activate it, and drives it with Hold and Frames or For. The user
 * held by the fixture is both the one the rig loads and the one the container hands out, so
 * components see the rig's objects through it.
 */
#pragma once
// A flat-screen level for the monitor-mode components: a floor on layer 0, the scripted keyboard and
// mouse, the user's rig (height, play space, root, head at 1.6 m) loaded, and a container with the user
// and the default cursor. Stepped on the real frame loop and physics, one step per frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/flow/DefaultCursor.h"
#include "packages/input/screen/ICursor.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace MonitorTest {

class MonitorFixture : public ::testing::Test {
protected:
    static constexpr float FrameDelta = 0.02f;

    void SetUp() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::InputSystem::Reset();
        Engine::Cursor::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Engine::Time::SetFixedDeltaTime(FrameDelta);
        // SceneObject::Create is given no scene, so one has to exist before the floor is made.
        Engine::SceneManager::CreateScene("Level");
        keyboard = &Engine::InputSystem::AddDevice<Engine::Keyboard>();
        mouse = &Engine::InputSystem::AddDevice<Engine::Mouse>();
        Engine::SceneObject* floor = Engine::SceneObject::Create("Floor");
        // A centre at -0.5 and a height of 1 put the floor's top at y = 0.
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<Engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(user);
        container->Bind<Verrin::Input::ICursor>().FromInstance(cursor);
    }
    void TearDown() override {
        Engine::Application::Reset();
        Engine::Physics::Reset();
        Engine::InputSystem::Reset();
        Engine::Cursor::Reset();
    }

    // An inactive object with the component, injected, then woken.
    template <class T>
    T* Make(const std::string& name, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name, parent == nullptr ? nullptr : &parent->transform());
        // Set inactive before the component is added, so its start-up waits for Wake and the test
        // can fill in fields first.
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        return component;
    }
    template <class T>
    T* Wake(T* component) {
        // Injection must come before activation, which starts the component's callbacks and with
        // them the use of the injected members.
        container->Inject(*component);
        component->sceneObject().SetActive(true);
        return component;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(FrameDelta);
    }
    // Rounds to whole frames: 0.5 s gives 25, and the added 0.5 keeps a quotient just below 25
    // from being cut to 24.
    static void For(float seconds) { Frames(static_cast<int>(seconds / FrameDelta + 0.5f)); }
    void Hold(Engine::Key key, bool down = true) { keyboard->SetKey(key, down); }

    std::shared_ptr<Engine::ManualClock> clock;
    Engine::Keyboard* keyboard = nullptr;
    Engine::Mouse* mouse = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<Verrin::WildWeave::DefaultCursor> cursor = std::make_shared<Verrin::WildWeave::DefaultCursor>();
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace MonitorTest
