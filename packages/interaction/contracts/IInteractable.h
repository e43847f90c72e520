#pragma once
// Every interactable: switched on or off, with its registry of attributes. IInteractable<T> joins
// it with the scene-object contract of its own kind T (IGrabbable, ITouchable).
#include "packages/common/scene-objects/ISceneObject.h"
#include "packages/common/transforms/IHasTransform.h"

namespace Verrin::Interaction::Attributes {
class AttributesHandler;
}

namespace Verrin::Interaction::Interactables {

template <class T = void>
class IInteractable;

template <>
class IInteractable<void> {
public:
    virtual ~IInteractable() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    virtual Attributes::AttributesHandler& AttributesHandler() = 0;

protected:
    IInteractable() = default;
    IInteractable(const IInteractable&) = default;
    IInteractable& operator=(const IInteractable&) = default;
};

template <class T>
class IInteractable : public virtual IInteractable<void>,
                      public Common::ISceneObject<T>,
                      public virtual Common::IHasTransform {};

} // namespace Verrin::Interaction::Interactables
