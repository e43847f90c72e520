#pragma once
// A physical push button of articulated bodies: its object's constant force holds the cap out, and a
// hand or any object pushes it in. Once the cap is _distanceToPress or more from where it was when the
// button was enabled it counts as pressed: the press sound plays (at the cap, spawned by the button's
// entity) and, unless a recent press holds it back, the stored press calls run, then ButtonDownEvent.
// When the cap comes back the release calls run, then ButtonUpEvent, unless that hold-back is set.
//
// The hold-back (_useDelay): every frame the cap is down sets it and schedules its own clearing
// _delayButtonPressTime seconds (scaled) later. So a push raises the press calls only when that long
// has passed since the first frame of the previous push or the previous push was held that long, and a
// release raises its calls only after a push held that long. The clearings are kept as times, so they
// fall due also while the button is disabled. Without _useDelay every push and release raises.
//
// IsInteractedComponent added to the button's entity (a flat-screen interaction) simulates a press,
// unless one runs: the force turns to minus its direction times _simulatedPressForce over _tweenTime
// (in-cubic), and _delayBetweenDownUp after that began it turns back over _tweenTime (out-cubic). The
// simulation is a tween timeline, so disabling the button midway does not leave the force turned.
//
// Enabled, it switches on the root, the cap body, the force and the collider, notes the cap's position
// and listens to its entity; disabled, it switches the force, the body, the root and the collider off
// and stops listening. While IsEnabled is false the cap still moves but nothing is raised.
// Main thread only.
#include <deque>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/data/StoredEvent.h"
#include "engine/tween/Tween.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace WildWeave {

class ArticulationButtonPress : public Engine::SceneComponent, public Verrin::Common::IGetComponentAttributeContainer {
public:
    using InteractedAddedEvent = ::Verrin::Entities::Events::EntityComponentAddedEvent<
        ::Verrin::Entities::Components::Interaction::IsInteractedComponent>;

    ArticulationButtonPress();
    ArticulationButtonPress(const ArticulationButtonPress& other);
    ~ArticulationButtonPress() override;
    static void CopyFields(const ArticulationButtonPress& from, ArticulationButtonPress& to);

    // Finds the cap body, the force, the collider and the entity on its own object.
    void Run() override;

    Engine::CallbackList<void()>& ButtonDownEvent() noexcept { return _buttonDownEvent; }
    Engine::CallbackList<void()>& ButtonUpEvent() noexcept { return _buttonUpEvent; }

    bool IsEnabled() const noexcept { return _isEnabled; }
    void SetIsEnabled(bool enabled) noexcept { _isEnabled = enabled; }
    // The cap is past the press distance.
    bool HasDoneFirstPress() const noexcept { return _hasDoneFirstPress; }
    bool HasPressed() const noexcept { return _hasPressed; }
    // A simulated press is running.
    bool IsSimulatingPress() const { return _activeRoutine.IsActive(); }
    Engine::Vector3 OriginalPosition() const noexcept { return _originalPos; }

    // Editor data.
    Engine::StoredEvent _pressEvent;
    Engine::StoredEvent _releaseEvent;
    bool _useDelay = true;
    Engine::Handle<Engine::ArticulationBody> _root;
    float _delayButtonPressTime = 3.0f;
    float _distanceToPress = 0.02f;
    Engine::Handle<Verrin::Audio::AudioAsset> _buttonPressSound;
    float _tweenTime = 0.15f;
    float _delayBetweenDownUp = 0.25f;
    float _simulatedPressForce = 50.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnInteractedAdded(InteractedAddedEvent& entityEvent);
    void StartSimulatedPress();
    // Clears the hold-back when a scheduled clearing at or before `time` is due.
    void ApplyClearings(double time);
    void Press();
    void Release();

    Engine::Handle<Engine::ArticulationBody> _body;
    ::Verrin::Entities::Entity _entity;
    Engine::Handle<ArticulationConstantForce> _articulationForce;
    Engine::Handle<Engine::Collider> _collider;
    Engine::CallbackList<void()> _buttonDownEvent;
    Engine::CallbackList<void()> _buttonUpEvent;
    Engine::Vector3 _originalPos{};
    bool _hasPressed = false;
    bool _hasDoneFirstPress = false;
    std::deque<double> _pressClearings;
    Engine::Tween _activeRoutine;
    bool _isEnabled = true;
    ::Verrin::Entities::Entity _listenedEntity;
};

} // namespace WildWeave
