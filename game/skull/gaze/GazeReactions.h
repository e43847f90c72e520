#pragma once
// Turns what happens in the world into glances of the skull: an EntityStartedGazingEvent on the skull
// entity, at most once per draw of _gazeCooldown seconds of scaled game time. A scene component on the
// skull's object (beside its entity proxy, whose entity it is wired to at creation).
//
// Any entity gaining or losing IsGrabbingComponent makes a 1 s glance at what it grabs or let go of,
// unless that is the skull itself. Each entry of _eventsToTriggerGazes watches one event type (a
// pre-listener, so it runs before the typed listeners): an event not aimed at the skull makes a glance
// of the entry's duration at the entry's choice of the event's target or source, refined to its most
// interesting direct child (the child with PointOfInterestComponent of the greatest factor above 0,
// the first among equals; the entity itself when none). Gates fail without starting the cooldown.
// Subscribed while enabled; the cooldown time survives a disable. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "packages/common/math/Range.h"
#include "packages/common/types/TypeReference.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class EventToTriggerGaze {
public:
    // What EntityEvent names: an entity event type.
    struct AnyEntityEvent;
    using EventHandlerDelegate = Verrin::Entities::Events::EntityEventsNonGeneric::NonGenericEntityEventHandler;

    virtual ~EventToTriggerGaze() = default;
    virtual float GetGazeDuration() const { return GazeDuration; }
    // The entity to look at for an event with that target and source.
    virtual Verrin::Entities::Entity SetGazeTarget(Verrin::Entities::Entity target, Verrin::Entities::Entity source) const = 0;
    // A copy of the entry's settings, without a listener.
    virtual std::shared_ptr<EventToTriggerGaze> Clone() const = 0;

    Verrin::Common::TypeReference<AnyEntityEvent> EntityEvent;
    // The listener made for this entry while its component is enabled; empty otherwise.
    EventHandlerDelegate EventHandler;
    float GazeDuration = 1.0f;
};

class GazeAtTarget final : public EventToTriggerGaze {
public:
    Verrin::Entities::Entity SetGazeTarget(Verrin::Entities::Entity target, Verrin::Entities::Entity) const override { return target; }
    std::shared_ptr<EventToTriggerGaze> Clone() const override;
};

class GazeAtSource final : public EventToTriggerGaze {
public:
    Verrin::Entities::Entity SetGazeTarget(Verrin::Entities::Entity, Verrin::Entities::Entity source) const override { return source; }
    std::shared_ptr<EventToTriggerGaze> Clone() const override;
};

class GazeReactions final : public Verrin::Common::WiredComponent<GazeReactions> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&GazeReactions::_entity));
    }
    // How long a glance at a grab or a release lasts.
    static constexpr float GrabGazeDuration = 1.0f;

    GazeReactions();
    static void CopyFields(const GazeReactions& from, GazeReactions& to);

    Verrin::Common::Range _gazeCooldown{0.2f, 0.5f};
    std::vector<std::shared_ptr<EventToTriggerGaze>> _eventsToTriggerGazes;

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    float timeOfNextAllowedGaze() const noexcept { return _timeOfNextAllowedGaze; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using GrabbingAdded = Verrin::Entities::Events::EntityComponentAddedEvent<Verrin::Entities::Components::Interaction::IsGrabbingComponent>;
    using GrabbingRemoved = Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::Entities::Components::Interaction::IsGrabbingComponent>;
    void OnGrabbingAdded(GrabbingAdded& added);
    void OnGrabbingRemoved(GrabbingRemoved& removed);
    void OnGrabChanged(Verrin::Entities::Entity grabbed);
    void OnListedEvent(const EventToTriggerGaze& entry, Verrin::Entities::Entity target, Verrin::Entities::Entity source);
    bool CooldownAllows() const;
    void Gaze(Verrin::Entities::Entity target, float duration);

    Verrin::Entities::Entity _entity;
    float _timeOfNextAllowedGaze = 0.0f;
    // Cooldowns draw from a stream of their own, so glances never shift the game's other random draws.
    Engine::RandomGenerator _random{0x6A2E};
    bool _subscribed = false;
};

} // namespace WildWeave
