#pragma once
// Added at run time to each collider of a hand: remembers the bone it belongs to and its pose under it,
// and passes its contacts to the owning HandColliders.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/TransformStruct.h"

namespace Verrin::Interaction::Handlers {
class IGrabHandler;
}

namespace Verrin::Interaction::Hand {

class HandColliders;

class HandCollider final : public Engine::SceneComponent {
public:
    // Three bones per finger from the knuckle outwards, then the palm.
    enum class ColliderType : int32_t {
        Thumb1 = 0, Thumb2 = 1, Thumb3 = 2,
        Index1 = 3, Index2 = 4, Index3 = 5,
        Middle1 = 6, Middle2 = 7, Middle3 = 8,
        Ring1 = 9, Ring2 = 10, Ring3 = 11,
        Pinky1 = 12, Pinky2 = 13, Pinky3 = 14,
        Palm = 15,
    };

    // BoneTransform: the collider's parent now; LocalTransform: its local pose under it now.
    void Init(HandColliders& owner, Engine::Collider& collider, ColliderType type);

    // The owning HandColliders, or null once it is gone.
    HandColliders* ParentComponent() const noexcept;
    Engine::Collider* Collider() const noexcept { return _collider.Get(); }
    Engine::Transform* BoneTransform() const noexcept { return _boneTransform.Get(); }
    const Common::TransformStruct& LocalTransform() const noexcept { return _localTransform; }
    ColliderType Type() const noexcept { return _type; }
    Handlers::IGrabHandler* GrabHandler() const;

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    // A collider on a hand body that forwards its own contacts (HandPhysics) leaves them to it.
    bool ReportedByBody() const;

    // A handle: the hand's component may go before the colliders it set up.
    Engine::Handle<HandColliders> _parent;
    Engine::Handle<Engine::Collider> _collider;
    Engine::Handle<Engine::Transform> _boneTransform;
    Common::TransformStruct _localTransform;
    ColliderType _type = ColliderType::Palm;
};

} // namespace Verrin::Interaction::Hand
