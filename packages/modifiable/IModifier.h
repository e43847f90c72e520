#pragma once
// Modifiers adjust the value of a Modifiable<T> in place. IModifier<> is the common base under which
// modifiers of any value type are kept in one stored list; IModifier<T> is the contract for one T.
#include "engine/base/Delegate.h"

namespace Engine::DI {
class Injector;
}

namespace Verrin::ModifiableVars {

template <class T = void>
class IModifier;

template <>
class IModifier<void> {
public:
    virtual ~IModifier() = default;

    // Modifiers configured in data are injected from the container that injects their holder;
    // override to ask for members (see engine/di/Injector.h). Nothing by default.
    virtual void InjectMembers(Engine::DI::Injector& /*in*/) {}

protected:
    IModifier() = default;
    IModifier(const IModifier&) = default;
    IModifier& operator=(const IModifier&) = default;
};

template <class T>
class IModifier : public IModifier<> {
public:
    // Raised by the modifier, with itself, whenever its effect on the value changes.
    using DirtiedEventHandler = Engine::Delegate<void(IModifier<T>& modifier)>;

    virtual void SubscribeDirtiedEvent(const DirtiedEventHandler& handler) = 0;
    // Removes the first equal subscription.
    virtual void UnsubscribeDirtiedEvent(const DirtiedEventHandler& handler) = 0;
    virtual void Modify(T& value) = 0;
};

} // namespace Verrin::ModifiableVars
