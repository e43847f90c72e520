#pragma once
// Anything that lives as a scene object and can be destroyed. Listeners of the destruction get the
// object as its T (the thing's own contract, such as a grabbable).
//
// IHasTransform is a virtual base, so that a contract joining this one with IHasTransform again keeps
// a single Transform().
#include <string>

#include "engine/base/Delegate.h"
#include "packages/common/transforms/IHasTransform.h"

namespace Verrin::Common {

template <class T>
class ISceneObject : public virtual IHasTransform {
public:
    using DestroyedEventHandler = Engine::Delegate<void(T&)>;

    virtual void SubscribeDestroyedEvent(const DestroyedEventHandler& handler) = 0;
    virtual void UnsubscribeDestroyedEvent(const DestroyedEventHandler& handler) = 0;
    virtual std::string Name() const = 0;
    virtual bool IsDestroyed() const = 0;
    virtual void Destroy() = 0;

protected:
    ISceneObject() = default;
    ISceneObject(const ISceneObject&) = default;
    ISceneObject& operator=(const ISceneObject&) = default;
};

} // namespace Verrin::Common
