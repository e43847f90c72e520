#pragma once
// Blends the hand's animation towards a pose when it comes near marked objects: each nearby object's
// closeness (1 at distance 0, 0 at the edge of the hand's sphere trigger) times its multiplier is its
// pose amount; the strongest object per pose wins, and "Relaxed" is what is left after every object's
// amount. Pose amounts live for one frame. A marked object destroyed while near is dropped.
#include <map>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/hands/IPoseNearbyHand.h"

namespace WildWeave {

class ContextHandPoseHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ContextHandPoseHandler();

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data and, for code, the animator.
    void SetCollider(Engine::SphereCollider* collider) { _collider = collider; }
    void SetHandAnimator(const std::shared_ptr<Engine::Animator>& animator) { _handAnimator = animator.get(); }

    std::size_t NearbyCount() const { return _nearbyObjects.size(); }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void Update() override;

private:
    static IPoseNearbyHand* FindPose(Engine::Collider& collider);

    // Hashed once per run, shared by every instance.
    static const std::vector<int32_t>& PoseParameterIds();
    static int32_t RelaxedParameterId();

    // Each reads null once its marked object is gone.
    std::vector<Engine::Ref<IPoseNearbyHand>> _nearbyObjects;
    std::map<HandPose, float> _poseAmounts;
    Engine::Handle<Engine::SphereCollider> _collider;
    Engine::Handle<Engine::Animator> _handAnimator;
};

} // namespace WildWeave
