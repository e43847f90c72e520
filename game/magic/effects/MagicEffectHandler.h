#pragma once
// The base of every magic effect: while an entity carries the marker TEffectComponent (an entity
// component without fields), the effect runs on it. Adding the marker begins the effect, removing it
// (by the handler after a time, by other code, or by the entity's destruction) ends it. One handler of a
// marker type per scene.
//
// While enabled the handler hears the marker's added and removed events on every entity in the After
// band at order -100, so the effect has begun or ended before listeners of order 0 see the change, and
// within the add or remove that caused it. On arrival, an entity immune to any of MagicTypes() keeps an
// inert marker: no begin, no mark. Otherwise OnBeginEffect runs and the entity carries
// IsAffectedByMagicComponent, requested under this handler's key.
//
// An effect whose begin ran always ends when its marker goes, also if the entity became immune
// meanwhile (its end undoes what the begin did: friction, zero gravity, the affected mark); an effect
// whose begin never ran never ends. A handler disabled while effects run leaves them running and does
// not see their markers go; enabled again it does not begin effects for markers already there.
// Main thread only.
#include <cstdint>
#include <unordered_set>

#include "engine/scene/SceneComponent.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/components/MagicImmunities.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"

namespace WildWeave {

template <class TEffectComponent>
class MagicEffectHandler : public Engine::SceneComponent {
public:
    using EffectComponent = TEffectComponent;
    using AddedEvent = Verrin::Entities::Events::EntityComponentAddedEvent<TEffectComponent>;
    using RemovedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<TEffectComponent>;

    static constexpr int32_t EffectComponentListenerOrder = -100;

    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~MagicEffectHandler() override { Unsubscribe(); }

    // The kinds of magic the effect is; an entity immune to any of them is not affected.
    virtual Verrin::Entities::Components::MagicImmunities MagicTypes() const = 0;

    // Whether this handler began the effect on the entity and has not ended it.
    bool IsAffecting(Verrin::Entities::Entity entity) const { return _begun.contains(entity); }

protected:
    MagicEffectHandler() = default;
    // A copy is a handler of its own: it has begun nothing.
    MagicEffectHandler(const MagicEffectHandler& other) : Engine::SceneComponent(other) {}

    virtual void OnBeginEffect(Verrin::Entities::Entity entity) = 0;
    virtual void OnEndEffect(Verrin::Entities::Entity entity) = 0;

    void OnEnable() override {
        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::SubscribeTo<&MagicEffectHandler::OnEffectComponentAdded>(this, EffectComponentListenerOrder);
        EntityEvents::SubscribeTo<&MagicEffectHandler::OnEffectComponentRemoved>(this, EffectComponentListenerOrder);
    }
    void OnDisable() override { Unsubscribe(); }

private:
    void Unsubscribe() {
        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::UnsubscribeFrom<&MagicEffectHandler::OnEffectComponentAdded>(this);
        EntityEvents::UnsubscribeFrom<&MagicEffectHandler::OnEffectComponentRemoved>(this);
    }

    void OnEffectComponentAdded(AddedEvent&, Verrin::Entities::Entity entity) {
        using Verrin::Entities::Components::ImmuneToMagicComponentExtensions;
        if (ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(entity, MagicTypes())) return;
        // Counted as begun before the begin runs, so that a begin that fails half-way is still undone.
        _begun.insert(entity);
        try {
            OnBeginEffect(entity);
        } catch (...) {
            entity.WantToAdd<IsAffectedByMagicComponent>(Key());
            throw;
        }
        entity.WantToAdd<IsAffectedByMagicComponent>(Key());
    }

    void OnEffectComponentRemoved(RemovedEvent&, Verrin::Entities::Entity entity) {
        if (_begun.erase(entity) == 0) return;
        try {
            OnEndEffect(entity);
        } catch (...) {
            entity.WantToRemove<IsAffectedByMagicComponent>(Key());
            throw;
        }
        entity.WantToRemove<IsAffectedByMagicComponent>(Key());
    }

    Verrin::Entities::ObjectKey Key() { return Verrin::Entities::ObjectKey(this); }

    // Entities whose effect this handler began and has not ended: the begin decides whether the end
    // runs, not the immunity the entity has when its marker goes.
    std::unordered_set<Verrin::Entities::Entity> _begun;
};

} // namespace WildWeave
