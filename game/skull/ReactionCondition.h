#pragma once
// Reusable tests a conditions reaction asks before it counts as valid. ReactionCondition<> is the base
// every condition list holds: IsValid(target, source). ReactionCondition<TEvent> is typed for one event
// type: it is asked IsValid(event, target, source) by reactions of that type and answers false to the
// untyped test, so under a reaction of another event type it always fails. Main thread only.
#include "packages/entities/core/Entity.h"

namespace Engine::DI {
class Injector;
}

namespace WildWeave {

template <class TEvent = void>
class ReactionCondition;

template <>
class ReactionCondition<void> {
public:
    virtual ~ReactionCondition() = default;
    virtual bool IsValid(Verrin::Entities::Entity target, Verrin::Entities::Entity source) = 0;
    // Filled with its reaction by the Reactor's container; nothing by default.
    virtual void InjectMembers(Engine::DI::Injector& in) { (void)in; }
};

template <class TEvent>
class ReactionCondition : public ReactionCondition<void> {
public:
    bool IsValid(Verrin::Entities::Entity, Verrin::Entities::Entity) final { return false; }
    virtual bool IsValid(TEvent& entityEvent, Verrin::Entities::Entity target, Verrin::Entities::Entity source) = 0;
};

} // namespace WildWeave
