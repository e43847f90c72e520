#pragma once
// Marks an object near which the hand takes a pose; the collider variant measures to the collider's
// closest point instead of the object's position.
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"
#include "game/hands/IPoseNearbyHand.h"

namespace WildWeave {

class PoseNearbyHand : public Engine::SceneComponent, public IPoseNearbyHand {
public:
    // Editor data.
    void SetHandPose(WildWeave::HandPose pose) { _handPose = pose; }
    void SetMultiplier(float multiplier) { _multiplier = multiplier; }

    WildWeave::HandPose HandPose() const override { return _handPose; }
    float Multiplier() const override { return _multiplier; }
    float GetDistance(Engine::Vector3 from) const override;

private:
    WildWeave::HandPose _handPose = WildWeave::HandPose::Point;
    float _multiplier = 1.0f;
};

class PoseNearbyHandCollider : public PoseNearbyHand {
public:
    void SetCollider(Engine::Collider* collider) { _collider = collider; }
    // The largest finite float without a collider, so such an object contributes nothing.
    float GetDistance(Engine::Vector3 from) const override;

private:
    Engine::Handle<Engine::Collider> _collider;
};

} // namespace WildWeave
