#pragma once
// The physics layer of grab processors. While held: gravity off (unless told otherwise; switched off
// again when something turns it on, and then on after the release) and a bounciness overrider
// (priority 20) on every collider of the body's object and its active descendants. The overrider
// leaves every collider it was added to at the release, also those that became inactive meanwhile.
//
// The body is the rigid body of the grabbable's object, else its articulated body; without either the
// physics steps are skipped with an error in the log.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/interaction/processors/BaseGrabProcessor.h"
#include "packages/interaction/processors/BouncinessOverrider.h"

namespace Verrin::Interaction::Processors {

namespace Detail {
// The physics layer's work, shared by every instantiation.
struct PhysicsGrabLayer {
    static constexpr int BouncinessPriority = 20;

    static Common::PhysicsBody FindBody(const Engine::Component& processor);
    // Registers the overrider on the colliders of the body's object and its active descendants and
    // lists them in `colliders`.
    static void AddOverrider(const Common::PhysicsBody& body, BouncinessOverrider& overrider,
                             std::vector<Engine::Handle<Engine::Collider>>& colliders);
    // Removes the overrider from every listed collider still alive and clears the list.
    static void RemoveOverrider(BouncinessOverrider& overrider, std::vector<Engine::Handle<Engine::Collider>>& colliders);
    static void LogNoBody(const Engine::Component& processor);
};
} // namespace Detail

template <class T>
class BasePhysicsGrabProcessor : public BaseGrabProcessor<T> {
public:
    const Common::PhysicsBody& PhysicsBody() const noexcept { return _physicsBody; }
    bool DisableGravity() const noexcept { return _disableGravity; }
    void SetDisableGravity(bool value) noexcept { _disableGravity = value; }
    bool PrevUsedGravity() const noexcept { return _prevUsedGravity; }
    // The overrider of the current grab, or null.
    BouncinessOverrider* BouncinessOverriderObject() const noexcept { return _bouncinessOverrider.get(); }

protected:
    void Awake() override {
        BaseGrabProcessor<T>::Awake();
        _physicsBody = Detail::PhysicsGrabLayer::FindBody(*this);
    }

    void OnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override {
        if (_physicsBody.IsNull()) _physicsBody = Detail::PhysicsGrabLayer::FindBody(*this);
        BaseGrabProcessor<T>::OnStartGrab(grabbable, grabHandler);
        if (_physicsBody.IsNull()) {
            Detail::PhysicsGrabLayer::LogNoBody(*this);
            return;
        }
        _prevUsedGravity = _physicsBody.useGravity();
        if (_disableGravity) _physicsBody.SetUseGravity(false);
        if (_bouncinessOverrider) Detail::PhysicsGrabLayer::RemoveOverrider(*_bouncinessOverrider, _overriddenColliders);
        _bouncinessOverrider = std::make_unique<BouncinessOverrider>();
        Detail::PhysicsGrabLayer::AddOverrider(_physicsBody, *_bouncinessOverrider, _overriddenColliders);
    }

    void OnStopGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) override {
        BaseGrabProcessor<T>::OnStopGrab(grabbable, grabHandler);
        if (_bouncinessOverrider) {
            Detail::PhysicsGrabLayer::RemoveOverrider(*_bouncinessOverrider, _overriddenColliders);
            _bouncinessOverrider.reset();
        }
        if (_physicsBody.IsNull()) return;
        if (_disableGravity) _physicsBody.SetUseGravity(_prevUsedGravity || _physicsBody.useGravity());
    }

    void ProcessUpdate(Handlers::IGrabHandler&, bool, Engine::Vector3) override {}

    void ProcessFixedUpdate(Handlers::IGrabHandler&, bool, Engine::Vector3) override {
        if (_physicsBody.IsNull()) return;
        if (_disableGravity && _physicsBody.useGravity()) {
            _prevUsedGravity = true;
            _physicsBody.SetUseGravity(false);
        }
    }

    void OnDestroy() override {
        if (_bouncinessOverrider) {
            Detail::PhysicsGrabLayer::RemoveOverrider(*_bouncinessOverrider, _overriddenColliders);
            _bouncinessOverrider.reset();
        }
        BaseGrabProcessor<T>::OnDestroy();
    }

    Common::PhysicsBody _physicsBody;

private:
    bool _disableGravity = true;
    bool _prevUsedGravity = false;
    std::unique_ptr<BouncinessOverrider> _bouncinessOverrider;
    std::vector<Engine::Handle<Engine::Collider>> _overriddenColliders;
};

} // namespace Verrin::Interaction::Processors
