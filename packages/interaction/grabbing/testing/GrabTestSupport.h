#pragma once
// Grab triggers on the real physics: a trigger sphere with a kinematic body.
#include <memory>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace GrabbingTests {

class GrabScene : public InteractionTests::InteractionScene {
protected:
    // A 0.1 m trigger sphere on a kinematic body, so that static and moving objects alike report.
    static Verrin::Interaction::Handlers::BasicGrabTrigger* Trigger(const std::string& name, Engine::Vector3 position,
                                                                  Engine::SceneObject* parent = nullptr,
                                                                  float radius = 0.1f) {
        Engine::SceneObject* o = Node(name, position, parent);
        auto* sphere = o->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(true);
        auto* body = o->AddComponent<Engine::RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        return o->AddComponent<Verrin::Interaction::Handlers::BasicGrabTrigger>();
    }
    static std::vector<Verrin::Interaction::Handlers::GrabCandidate> Candidates(
        Verrin::Interaction::Handlers::GrabTrigger& trigger) {
        std::vector<Verrin::Interaction::Handlers::GrabCandidate> out;
        for (const auto& c : trigger.GetGrabCandidates()) out.push_back(c);
        return out;
    }
};

} // namespace GrabbingTests
