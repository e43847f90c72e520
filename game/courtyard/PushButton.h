#pragma once
// A button the player's tracked hand presses in by touching it. Its cap (this object) moves along one
// local axis, toward the axis's negative side, by up to `_pushDistance` from its rest pose (the local
// position when it wakes), following the finger that penetrates its box collider. Every physics step it
// looks for one collider of `_collisionMask` overlapping its box (triggers included); only an enabled
// hand's collider that is not itself a box moves it, and with no contact at all the cap goes back to
// rest without releasing. A push amount above `_pressThreshold` presses it, at or below
// `_releaseThreshold` releases it, neither within `_pressCooldown` seconds of game time after a press;
// each raises its event with the button and plays its haptic on the pushing hand.
//
// Without hands: while an IsInteractedComponent is on its entity (flat screen, touch) the cap is held
// fully pushed and contacts are ignored; its adding presses and its removal releases, both with the
// input source Any, regardless of the cooldown and of the pressed state. A missing haptic plays nothing.
// A button with no parent takes the push target in world space. Main thread only.
#include <limits>
#include <optional>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/HapticActionSO.h"

namespace WildWeave {

enum class AxisEnum : int32_t { X = 0, Y = 1, Z = 2 };

class PushButton;
using ButtonEventHandler = Engine::CallbackList<void(PushButton&)>;

class PushButton : public Engine::SceneComponent, public Verrin::Common::IGetComponentAttributeContainer {
public:
    using InteractedAddedEvent = ::Verrin::Entities::Events::EntityComponentAddedEvent<
        ::Verrin::Entities::Components::Interaction::IsInteractedComponent>;
    using InteractedRemovedEvent = ::Verrin::Entities::Events::EntityComponentRemovedEvent<
        ::Verrin::Entities::Components::Interaction::IsInteractedComponent>;

    PushButton();
    ~PushButton() override;
    static void CopyFields(const PushButton& from, PushButton& to);

    ButtonEventHandler& PressedEvent() noexcept { return _pressedEvent; }
    ButtonEventHandler& ReleasedEvent() noexcept { return _releasedEvent; }
    int32_t Axis() const noexcept { return static_cast<int32_t>(_axisEnum); }

    bool isPressed() const noexcept { return _isPressed; }
    float pushAmount() const noexcept { return _pushAmount; }
    Engine::Vector3 startPos() const noexcept { return _startPos; }

    // Finds the entity of the button's object.
    void Run() override;

    // Editor data.
    Engine::LayerMask _collisionMask;
    float _pushDistance = 0.01f;
    float _pressThreshold = 0.9f;
    float _releaseThreshold = 0.5f;
    float _pressCooldown = 0.5f;
    Engine::Handle<Verrin::Input::HapticActionSO> _pressButtonHaptic;
    Engine::Handle<Verrin::Input::HapticActionSO> _releaseButtonHaptic;
    AxisEnum _axisEnum = AxisEnum::Z;

protected:
    void OnComponentCreated() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Press(Verrin::Input::InputSource inputSource);
    void Release(Verrin::Input::InputSource inputSource);
    void OnInteractedAdded(InteractedAddedEvent& entityEvent);
    void OnInteractedRemoved(InteractedRemovedEvent& entityEvent);
    // Whether a collider of the mask overlaps the box at the button's current pose; the first in `found`.
    bool Overlap(Engine::Collider*& found) const;
    float RestAxis() const { return _startPos[Axis()]; }

    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _subscribed;
    Engine::Handle<Engine::BoxCollider> _collider;
    Engine::Vector3 _startPos;
    bool _isPressed = false;
    float _pushAmount = 0.0f;
    // No press has happened: nothing is held back.
    float _lastPressTime = -std::numeric_limits<float>::infinity();
    std::optional<float> _forcedPushedAmount;
    ButtonEventHandler _pressedEvent;
    ButtonEventHandler _releasedEvent;
};

} // namespace WildWeave
