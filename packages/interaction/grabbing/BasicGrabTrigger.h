#pragma once
// The hand's grab trigger: its scene object carries one or more trigger colliders. Every physics step
// the table of touching grabbables is rebuilt from the engine's stay reports (collider lists from the
// shared list pool, so a warm table allocates nothing); candidates are scored against the trigger's
// position, or against the gaze line when the user looks straight past the trigger.
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/grabbing/GrabTrigger.h"

namespace Engine {
class Collider;
class Component;
class SceneObject;
} // namespace Engine

namespace Verrin::Interaction::Handlers {

class BasicGrabTrigger : public GrabTrigger, public Engine::IInjectableComponent {
    friend void RegisterInteractionGrabbingFieldTables();
public:
    using ColliderList = std::vector<Engine::Handle<Engine::Collider>>;

    BasicGrabTrigger();
    ~BasicGrabTrigger() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetIgnoreLayers(Engine::LayerMask layers) { _ignoreLayers = layers; }
    void SetScoreMultiplier(float value) { _scoreMultiplier = value; }
    void SetDistanceRange(Common::Range range) { _distanceRange = range; }
    // Normally injected.
    void SetGrabHandler(const std::shared_ptr<IGrabHandler>& handler) { _grabHandler = handler; }
    void SetGrabHandler(IGrabHandler* handler) { _grabHandler = handler; }
    void SetGazeRayInput(std::shared_ptr<Input::IGazeRayInput> gaze) { _gazeRayInput = std::move(gaze); }
    void SetParentRigTransform(std::shared_ptr<Common::ITransform> rig) { _parentRigTransform = std::move(rig); }

    bool HasAnyCandidates() override;
    bool ShouldDisableHandCollisionOnGrab() const override { return _overrideShouldDisableHandCollisionOnGrab; }
    bool OverrideShouldDisableHandCollisionOnGrab() const { return _overrideShouldDisableHandCollisionOnGrab; }
    void SetOverrideShouldDisableHandCollisionOnGrab(bool value) { _overrideShouldDisableHandCollisionOnGrab = value; }

    // The entries of the latest step, in table order (tests and tools).
    std::size_t CandidateEntryCount() const { return _grabCandidates.size(); }

    // The editor data; the services come from the copy's container.
    static void CopyFields(const BasicGrabTrigger& from, BasicGrabTrigger& to);

protected:
    void Awake() override;
    void OnTriggerStay(Engine::Collider& other) override;
    void BeginCandidates(GrabCandidateCursor& cursor) override;
    bool NextCandidate(GrabCandidateCursor& cursor, GrabCandidate& candidate) override;

private:
    struct Entry {
        Engine::Ref<Interactables::IGrabbable> grabbable; // reads null once the grabbable is gone
        // The scene object the grabbable was found on (its own), kept so that scoring needs no cast.
        Engine::Handle<Engine::SceneObject> object;
        ColliderList* colliders = nullptr;
    };

    void ClearTable();
    // The entry's grabbable when it is still there and enabled, else null.
    static Interactables::IGrabbable* Usable(const Entry& entry);
    bool PassesVetoes(Interactables::IGrabbable& grabbable) const;
    // The grabbable a collider belongs to, with the scene object it is on; null when there is none.
    static Interactables::IGrabbable* FindGrabbable(Engine::Collider& collider, Engine::SceneObject*& object);

    Engine::LayerMask _ignoreLayers;
    float _scoreMultiplier = 1.0f;
    Common::Range _distanceRange{0.0f, 0.05f};
    Engine::Ref<IGrabHandler> _grabHandler;
    std::shared_ptr<Input::IGazeRayInput> _gazeRayInput;
    std::shared_ptr<Common::ITransform> _parentRigTransform;
    std::vector<Entry> _grabCandidates;
    bool _overrideShouldDisableHandCollisionOnGrab = true;
    Engine::Subscription _stepBegin;
};

} // namespace Verrin::Interaction::Handlers
