/*
 * Builds one grenade at a time for the tests and moves its time forward by hand. A test calls
 * MakeGrenade, which assembles the object before it wakes, wires its references, lets the caller
 * edit it, injects the despawner and then activates it, leaving the parts in `made` for
 * inspection. Frames and Seconds then step the frame loop, so a fuse or flash advances only as far
 * as the test asks. Shell and grenade share one despawner, so a single list shows what both handed
 * over. A second MakeGrenade overwrites `made` but leaves the earlier grenade in the scene.
 */
#pragma once
// A grenade as its templates build it, in code: a ball with a body, a grabbable and its grab-interact
// attribute, a light, a one-second ticker, a manual explosive element, a shell (an intact model and one
// loose piece with a body), an object to detach, and a pin child with its own body, grabbable and rest
// pose, on a clock the test steps. The dungeon despawner is the fixture's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "game/explosive/ExplosiveElement.h"
#include "game/explosive/ExplosiveTicker.h"
#include "game/explosive/grenade/DeconstructOnDeath.h"
#include "game/explosive/grenade/Grenade.h"
#include "game/explosive/grenade/GrenadePin.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/interaction/attributes/GrabInteractAttribute.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace GrenadeTesting {

class GrenadeScene : public Verrin::WildWeave::Tests::UserScene {
protected:
    static constexpr float Delta = 0.02f;
    // The pin rests 2 x its pull distance below the grenade's centre (above it when reversed): there
    // the hand's offset reads 0.
    static constexpr float PinRest = 0.14f;

    void SetUp() override {
        UserScene::SetUp();
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        Verrin::Common::CoroutineStarter::Initialize();
    }

    // Non-owning pointers to the parts of the latest grenade. They dangle once that grenade is
    // destroyed, so a test that outlives an explosion keeps an Engine::Handle instead.
    struct Made {
        Engine::SceneObject* object = nullptr;
        Engine::SceneObject* whole = nullptr;
        Engine::SceneObject* piece = nullptr;
        Engine::SceneObject* loose = nullptr;
        Engine::SceneObject* pin = nullptr;
        WildWeave::GrenadePin* pinComponent = nullptr;
        Verrin::Interaction::Attributes::GrabInteractAttribute* interact = nullptr;
        Verrin::WildWeave::Explosive::ExplosiveTicker* ticker = nullptr;
        Engine::Light* light = nullptr;
    };

    // A grenade of kind T at `at`; `configure` edits it before it wakes.
    template <class T, class F>
    T& MakeGrenade(F configure, Engine::Vector3 at = Engine::Vector3::zero(), bool reversedPin = false) {
        Engine::SceneObject* object = EntityObject("Grenade");
        made.object = object;
        object->transform().SetPosition(at);
        object->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        object->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        object->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        made.interact = object->AddComponent<Verrin::Interaction::Attributes::GrabInteractAttribute>();
        made.light = object->AddComponent<Engine::Light>();
        made.light->SetIntensity(0.0f);
        made.ticker = object->AddComponent<Verrin::WildWeave::Explosive::ExplosiveTicker>();
        made.ticker->_tickingDuration = 1.0f;
        auto* element = object->AddComponent<Verrin::WildWeave::Explosive::ExplosiveElement>();
        element->_explodeModes = Verrin::WildWeave::Explosive::ExplodeModes::Manual;
        // The element leaves the object in place when it goes off, so a grenade that disappears
        // after exploding was removed by its own code.
        element->_destroySelfOnExplode = false;
        // A radius of 1 keeps the blast short of the targets that the sticky tests put 2 away.
        element->_explosionRadius = element->_explosionForceRadius = 1.0f;

        made.whole = Engine::SceneObject::Create("Whole", &object->transform());
        made.piece = Engine::SceneObject::Create("Piece", &object->transform());
        made.piece->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        // The loose piece starts inactive, so finding it active later proves that the shell broke.
        made.piece->SetActive(false);
        auto* shell = object->AddComponent<WildWeave::DeconstructOnDeath>();
        shell->_wholePart = made.whole;
        shell->_parts = {made.piece};
        shell->SetObjectDespawner(&despawner);
        made.loose = Engine::SceneObject::Create("Loose", &object->transform());

        Engine::SceneObject* rest = Engine::SceneObject::Create("Pin Rest", &object->transform());
        // The pin's local height is -0.14 normally and +0.14 when reversed. With PinRest at twice
        // the pull distance, that distance is 0.07, which is why the tests treat 0.035 as halfway
        // and 0.08 as fully out.
        rest->transform().SetLocalPosition({0.0f, reversedPin ? PinRest : -PinRest, 0.0f});
        made.pin = Engine::SceneObject::Create("Pin", &object->transform());
        made.pin->transform().SetLocalPosition(rest->transform().localPosition());
        made.pin->AddComponent<Engine::SphereCollider>()->SetRadius(0.01f);
        auto* pinBody = made.pin->AddComponent<Engine::RigidBody>();
        pinBody->SetIsKinematic(true);
        pinBody->SetUseGravity(false);
        made.pinComponent = made.pin->AddComponent<WildWeave::GrenadePin>();
        made.pin->AddComponent<Verrin::Interaction::Interactables::Grabbable>();

        T* grenade = object->AddComponent<T>();
        grenade->_objectsToUnParent = {&made.loose->transform()};
        made.pinComponent->_grenade = grenade;
        made.pinComponent->_pinPos = &rest->transform();
        made.pinComponent->_grenadeTransform = &object->transform();
        made.pinComponent->_pinShootDirectionTransform = &object->transform();
        made.pinComponent->_reversedPinPull = reversedPin;
        // `configure` runs after the wiring, so it can override any field set above, and before
        // activation, so the grenade wakes with the edited values.
        configure(*grenade);
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::WildWeave::TESSERA::DungeonObjectDespawner>().FromInstance(&despawner);
        // Injection has to come before SetActive, so that the despawner is already there when the
        // grenade's first hooks run.
        container->Inject(*grenade);
        object->SetActive(true);
        // Pushes the transforms set above into the physics world, so a query made before the first
        // step finds the colliders where they were placed.
        Engine::Physics::SyncTransforms();
        return *grenade;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient that lands just under a whole number
    // does not lose one: 1.5 s is 75 frames, 0.3 s is 15.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Delta + 0.5f)); }

    Verrin::WildWeave::TESSERA::DungeonObjectDespawner despawner;
    Made made;
};

} // namespace GrenadeTesting
