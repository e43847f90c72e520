#pragma once
// The interaction scene with a snap location type ("Shelf"), a scripted hand, and helpers that make snap
// locations and snapping balls of that type and let a ball go somewhere.
#include <gtest/gtest.h>

#include <memory>

#include "packages/interaction/attributes/SnapToLocationAttribute.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"
#include "packages/interaction/snapping/SnapLocation.h"
#include "packages/interaction/snapping/SnapLocationRigidbody.h"
#include "packages/interaction/snapping/SnapLocationTypeSO.h"

namespace SnapTests {

class SnapScene : public InteractionTests::InteractionScene {
protected:
    using SnapToLocationAttribute = Verrin::Interaction::Attributes::SnapToLocationAttribute;

    void SetUp() override {
        InteractionScene::SetUp();
        type = std::make_unique<Verrin::Interaction::Snapping::SnapLocationTypeSO>("Shelf");
        hand = Hand("Hand", Engine::Vector3(0, 1, 0));
    }
    void TearDown() override {
        InteractionScene::TearDown();
        type.reset();
    }

    Verrin::Interaction::Snapping::SnapLocation* Location(const char* name, Engine::Vector3 position) {
        Engine::SceneObject* o = Prepared(name, position);
        auto* location = o->AddComponent<Verrin::Interaction::Snapping::SnapLocation>();
        location->SetSnapLocationType(type.get());
        o->SetActive(true);
        return location;
    }
    // A grabbable ball with a snap attribute of the test's type.
    SnapToLocationAttribute* SnappingBall(const char* name, Engine::Vector3 position) {
        Engine::SceneObject* o = Prepared(name, position);
        o->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        o->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        o->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        auto* attribute = o->AddComponent<SnapToLocationAttribute>();
        attribute->SetSnapLocationType(type.get());
        o->SetActive(true);
        return attribute;
    }
    // A weightless rack body at the origin carrying a snap location of the test's type and the location's
    // rigid-body companion, which joins occupants to the body.
    struct Rack {
        Engine::RigidBody* body = nullptr;
        Verrin::Interaction::Snapping::SnapLocation* location = nullptr;
        Verrin::Interaction::Snapping::SnapLocationRigidbody* companion = nullptr;
    };
    Rack MakeRack() {
        Engine::SceneObject* o = Prepared("Rack", Engine::Vector3::zero());
        o->AddComponent<Engine::BoxCollider>()->SetSize(Engine::Vector3(0.2f, 0.02f, 0.2f));
        Rack made;
        made.body = o->AddComponent<Engine::RigidBody>();
        made.body->SetUseGravity(false);
        made.location = o->AddComponent<Verrin::Interaction::Snapping::SnapLocation>();
        made.location->SetSnapLocationType(type.get());
        made.companion = o->AddComponent<Verrin::Interaction::Snapping::SnapLocationRigidbody>();
        made.companion->SetRigidbody(made.body);
        o->SetActive(true);
        return made;
    }
    // Grabs the ball and lets go of it at `position`.
    void ReleaseAt(SnapToLocationAttribute* ball, Engine::Vector3 position) {
        auto* grabbable = ball->GetComponent<Verrin::Interaction::Interactables::Grabbable>();
        ASSERT_TRUE(hand->Grab(*grabbable));
        ball->transform().SetPosition(position);
        hand->Release();
    }

    std::unique_ptr<Verrin::Interaction::Snapping::SnapLocationTypeSO> type;
    InteractionTests::TestGrabHandler* hand = nullptr;
};

} // namespace SnapTests
