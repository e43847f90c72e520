#pragma once
// Added at run time to the one rigid body of a physical hand: forwards that body's contacts to the
// hand's colliders, once initialised.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Interaction::Hand {

class HandColliders;

class ReportHandCollisions final : public Engine::SceneComponent {
public:
    void Init(HandColliders& handColliders);
    bool Initialized() const noexcept { return _initialized; }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    bool _initialized = false;
    // A handle: the hand may be destroyed while this body lives on.
    Engine::Handle<HandColliders> _handColliders;
};

} // namespace Verrin::Interaction::Hand
