/*
 * Carries concept multipliers from one scene's user to the next through a shared session record.
 * Enabling first writes the old record onto the user, then resolves this scene's paths to concept
 * entities, tags each with its position and subscribes to its changes, and last swaps in a record
 * built in the same order. From then on a change finds its slot by the tag alone, so path list,
 * tags and record must stay in step. Unfollowing takes off both tag and subscription, and
 * enabling, disabling and destruction share it.
 */
#include "game/concepts/persistence/PersistentUserConceptMultipliers.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/magic/MagicBlockerComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Components::DontPlayConceptEffectsComponent;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Entities::Events::EntityEvents;
using Self = PersistentUserConceptMultipliers;

// Raises the set event instead of writing the component, so the value takes the same route as any
// other multiplier set.
void PersistentUserConceptMultipliers::PersistentSessionData::SerializedConceptMultiplier::AssignTo(Entity entity) const {
    SetEntityMultiplierEvent set{Multiplier};
    EntityEvents::Invoke(set, ConceptType.Resolve(entity), Entity::Null);
}

// The subscriptions hold this object's pointer, and OnDisable returns early for a null or blocked
// user, so the last unfollowing has to happen here.
PersistentUserConceptMultipliers::~PersistentUserConceptMultipliers() { StopFollowing(); }

void PersistentUserConceptMultipliers::InjectMembers(Engine::DI::Injector& in) {
    in(_userEntities);
    in(_persistentSessionData);
}

bool PersistentUserConceptMultipliers::UserIsMagicBlocked() const {
    return _userEntities->User.Has<MagicBlockerComponent>();
}

void PersistentUserConceptMultipliers::OnEnable() {
    if (_userEntities == nullptr || _persistentSessionData == nullptr) {
        Engine::Log::Error("PersistentUserConceptMultipliers has no user or no session record.", this);
        return;
    }
    const Entity user = _userEntities->User;
    // Leaving before the record is touched keeps its values for a later scene whose user is not
    // blocked.
    if (user.IsNull() || UserIsMagicBlocked()) return;
    // An earlier disable may have returned early; without this, concepts still followed would be
    // subscribed and listed twice.
    StopFollowing();

    // Restoring is no change the player made now: no increase or decrease effects.
    if (!user.Has<DontPlayConceptEffectsComponent>()) user.Add(DontPlayConceptEffectsComponent{});
    // Runs over the whole old record, including concepts this scene does not list: with size 2 and
    // speed 3 recorded and only speed listed, size is still set to 2 here and then dropped from
    // the rebuilt record.
    for (const auto& recorded : _persistentSessionData->UserConceptMultipliers) recorded.AssignTo(user);

    std::vector<PersistentSessionData::SerializedConceptMultiplier> rebuilt;
    rebuilt.reserve(_userConceptTypes.size());
    for (std::size_t i = 0; i < _userConceptTypes.size(); ++i) {
        const AbstractEntityConceptResolver& path = _userConceptTypes[i];
        const Entity conceptEntity = path.Resolve(user);
        conceptEntity.Set(PersistentConceptIndex{static_cast<int32_t>(i)});
        EntityEventListenerDelegateExtensions::SubscribeTo<&Self::OnConceptMultiplierChanged>(conceptEntity, this, 0);
        _followed.push_back(conceptEntity);
        // A concept without a multiplier component is recorded at the default.
        rebuilt.push_back({path, conceptEntity.GetOrDefault(MultiplierComponent::Default).Multiplier});
    }
    _persistentSessionData->UserConceptMultipliers = std::move(rebuilt);
    user.Remove<DontPlayConceptEffectsComponent>();
}

void PersistentUserConceptMultipliers::OnDisable() {
    if (_userEntities == nullptr || _userEntities->User.IsNull() || UserIsMagicBlocked()) return;
    StopFollowing();
}

// By the entities followed rather than by resolving the paths again, so that a user already gone
// (the scene unloading) gets no new concept entities.
void PersistentUserConceptMultipliers::StopFollowing() {
    for (Entity conceptEntity : _followed) {
        if (!conceptEntity.Has<ParentConceptComponent>()) continue;
        conceptEntity.Remove<PersistentConceptIndex>();
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&Self::OnConceptMultiplierChanged>(conceptEntity, this);
    }
    _followed.clear();
}

void PersistentUserConceptMultipliers::OnConceptMultiplierChanged(MultiplierChangedEvent& changed, Entity conceptEntity) {
    PersistentConceptIndex index;
    auto& record = _persistentSessionData->UserConceptMultipliers;
    // The bounds check matters after a session reset during a scene: the record is then empty
    // while concepts are still followed, so index 0 is already outside it.
    if (!conceptEntity.TryGet(index) || index.Index < 0 || static_cast<std::size_t>(index.Index) >= record.size()) {
        Engine::Log::Error("Something went wrong here...", this);
        return;
    }
    record[static_cast<std::size_t>(index.Index)].Multiplier = changed.Component.Multiplier;
}

} // namespace WildWeave
