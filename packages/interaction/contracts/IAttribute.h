#pragma once
// The contract of an interactable's optional behaviour. IAttribute<> is every attribute; IAttribute<T>
// belongs to an interactable of kind T; IAttribute<T1, T2> joins IAttribute<T2> with IAttribute<>.
// Attribute kinds derive virtually, so one component may implement several of them.
#include "engine/base/Delegate.h"

namespace Verrin::Interaction::Attributes {

using IsEnabledChangedHandler = Engine::Delegate<void(bool isEnabled)>;

template <class T1 = void, class T2 = void>
class IAttribute;

template <>
class IAttribute<void, void> {
public:
    virtual ~IAttribute() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    virtual void SubscribeIsEnabledChangedEvent(const IsEnabledChangedHandler& handler) = 0;
    virtual void UnsubscribeIsEnabledChangedEvent(const IsEnabledChangedHandler& handler) = 0;

protected:
    IAttribute() = default;
    IAttribute(const IAttribute&) = default;
    IAttribute& operator=(const IAttribute&) = default;
};

template <class T>
class IAttribute<T, void> : public virtual IAttribute<void, void> {
public:
    // The interactable the attribute belongs to, or null.
    virtual T* Interactable() const = 0;
};

template <class T1, class T2>
class IAttribute : public virtual IAttribute<T2>, public virtual IAttribute<void, void> {};

} // namespace Verrin::Interaction::Attributes
