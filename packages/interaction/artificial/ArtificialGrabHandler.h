#pragma once
// A grab handler driven entirely by code (creatures, props, the co-op ghost, scripted hands): no input,
// no triggers, no candidates; it grabs and lets go exactly when told. Its update events run before
// rendering and every physics step while they have listeners, telling them whether the parent moved
// (KinematicMovement) with zero velocity. Disabling it lets go of the held object; a held object destroyed
// without letting go leaves the handler empty.
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::Interaction::Handlers {

class ArtificialGrabHandler : public Engine::SceneComponent, public GrabOffset::IGrabOffsetGrabHandler {
public:
    ArtificialGrabHandler();

    GrabOffset::GrabOffsetType* GrabOffsetType() const override { return _grabOffsetType.Get(); }
    void SetGrabOffsetType(GrabOffset::GrabOffsetType* value) { _grabOffsetType = value; }

    void SubscribeStartGrabEvent(const GrabEventHandler& handler) override { StartGrabEvent.Add(handler); }
    void UnsubscribeStartGrabEvent(const GrabEventHandler& handler) override { StartGrabEvent.Remove(handler); }
    void SubscribeStopGrabEvent(const GrabEventHandler& handler) override { StopGrabEvent.Add(handler); }
    void UnsubscribeStopGrabEvent(const GrabEventHandler& handler) override { StopGrabEvent.Remove(handler); }
    void SubscribeUpdateEvent(const GrabHandlerEventHandler& handler) override { UpdateEvent.Add(handler); }
    void UnsubscribeUpdateEvent(const GrabHandlerEventHandler& handler) override { UpdateEvent.Remove(handler); }
    void SubscribeFixedUpdateEvent(const GrabHandlerEventHandler& handler) override { FixedUpdateEvent.Add(handler); }
    void UnsubscribeFixedUpdateEvent(const GrabHandlerEventHandler& handler) override {
        FixedUpdateEvent.Remove(handler);
    }
    bool IsGrabbing() const override { return _grabbed.Get() != nullptr; }
    Interactables::IGrabbable* Grabbed() const override { return _grabbed.Get(); }
    bool HasGrabInput() const override { return false; }
    Common::ITransform& Transform() override { return _transform; }
    Common::ITransform& GrabTransform() override { return _grabTransform; }
    bool IsMirrored() const override { return false; }
    bool IsEnabled() const override { return enabled(); }
    void SetIsEnabled(bool value) override { SetEnabled(value); }
    bool HasGrabCandidate() const override { return false; }
    // Lets go of what is held first, also when the same object is asked for again; a refusal leaves
    // the handler empty. The grabbable is an engine object (ArgumentException otherwise, nothing changed).
    void ForceStartGrab(Interactables::IGrabbable& grabbable) override;
    // False when nothing is held.
    bool ForceStopGrab() override;
    // Zero: a released object keeps the motion physics gives it.
    void GetThrowingVelocities(Engine::Vector3& velocity, Engine::Vector3& angularVelocity) override;

    // Accepted and ignored, so callers may treat it like a hand.
    void AddGrabInput(const void* key) { (void)key; }
    void RemoveGrabInput(const void* key) { (void)key; }

    bool KinematicMovement() const noexcept { return _kinematicMovement; }
    void SetKinematicMovement(bool value) noexcept { _kinematicMovement = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnBeforeRender();

    Engine::Handle<GrabOffset::GrabOffsetType> _grabOffsetType;
    Engine::CallbackList<void(IGrabHandler&, Interactables::IGrabbable&)> StartGrabEvent;
    Engine::CallbackList<void(IGrabHandler&, Interactables::IGrabbable&)> StopGrabEvent;
    Engine::CallbackList<void(IGrabHandler&, bool, Engine::Vector3)> UpdateEvent;
    Engine::CallbackList<void(IGrabHandler&, bool, Engine::Vector3)> FixedUpdateEvent;
    Engine::Ref<Interactables::IGrabbable> _grabbed;
    Common::TransformWrapper _transform;
    Common::TransformWrapper _grabTransform;
    bool _kinematicMovement = false;
};

} // namespace Verrin::Interaction::Handlers
