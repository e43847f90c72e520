#pragma once
// Blends the hand's animation towards a pose when it comes near marked objects: each nearby object's
// closeness (1 at distance 0, 0 at the edge of the hand's sphere trigger) times its multiplier is its
// pose amount; the strongest object per pose wins, and "Relaxed" is what is left after every object's
// amount. Pose amounts live for one frame.
#include <map>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/hands/IPoseNearbyHand.h"

namespace WildWeave {

class ContextHandPoseHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ContextHandPoseHandler();

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_handAnimator); }

    // Editor data and, for code, the animator.
    void SetCollider(Engine::SphereCollider* collider) { _collider = collider; }
    void SetHandAnimator(std::shared_ptr<Engine::Animator> animator) { _handAnimator = std::move(animator); }

    std::size_t NearbyCount() const { return _nearbyObjects.size(); }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void Update() override;

private:
    struct Nearby {
        IPoseNearbyHand* pose;
        Engine::Handle<Engine::Component> component; // reads null once the marked object is gone
    };
    static IPoseNearbyHand* FindPose(Engine::Collider& collider, Engine::Component*& component);

    // Hashed once per run, shared by every instance.
    static const std::vector<int32_t>& PoseParameterIds();
    static int32_t RelaxedParameterId();

    std::vector<Nearby> _nearbyObjects;
    std::map<HandPose, float> _poseAmounts;
    Engine::Handle<Engine::SphereCollider> _collider;
    std::shared_ptr<Engine::Animator> _handAnimator;
};

} // namespace WildWeave
