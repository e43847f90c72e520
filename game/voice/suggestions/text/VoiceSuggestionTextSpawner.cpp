/*
 * Mirrors an entity's suggestion list with a second list of text containers on the same entity,
 * driven by the suggestion list's add and remove events. An added suggestion becomes a new entity
 * that carries the suggestion, its target and a zero size, and a reference to it is inserted at
 * the event's index. That index is the link between the two lists: removal finds the container by
 * it, drops the entry and sends the container a despawn event. The container's own disappearance
 * is left to the handler of that event.
 */
#include "game/voice/suggestions/text/VoiceSuggestionTextSpawner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentTypes.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities-spawning/PrefabEntityContext.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Components::ListComponent;
using ::Verrin::Entities::Events::EntityEvents;

VoiceSuggestionTextSpawner::VoiceSuggestionTextSpawner() {
    static const bool registered =
        (Engine::ComponentTypes::Register<VoiceSuggestionTextSpawner>(&VoiceSuggestionTextSpawner::CopyFields), true);
    (void)registered;
}

// A component destroyed while still enabled would otherwise leave handlers bound to a dead object.
// After an ordinary disable the flag turns this call into nothing.
VoiceSuggestionTextSpawner::~VoiceSuggestionTextSpawner() { OnDisable(); }

// The listening flag is left out on purpose of the copy: a copied true would make the copy's
// OnEnable return before it registers its own handlers.
void VoiceSuggestionTextSpawner::CopyFields(const VoiceSuggestionTextSpawner& from, VoiceSuggestionTextSpawner& to) {
    to._textContainer = from._textContainer;
    to._userOffset = from._userOffset;
}

void VoiceSuggestionTextSpawner::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&VoiceSuggestionTextSpawner::OnItemAdded>(this, Order);
    EntityEvents::Implement<&VoiceSuggestionTextSpawner::OnItemRemoved>(this, Order);
}

void VoiceSuggestionTextSpawner::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&VoiceSuggestionTextSpawner::OnItemAdded>(this);
    EntityEvents::Unimplement<&VoiceSuggestionTextSpawner::OnItemRemoved>(this);
}

Engine::Vector3 VoiceSuggestionTextSpawner::SpawnPosition(Entity target) const {
    Engine::Vector3 centerOfMass;
    // A user can have a centre of mass as well, so the second test is what sends the user to the
    // head branch.
    if (target.TryGetCenterOfMass(centerOfMass) && !target.Has<::Verrin::Entities::Components::UserComponent>())
        return centerOfMass + Engine::Random::onUnitSphere() * ObjectSpread;
    const Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) {
        Engine::Log::Warning("The suggestion texts find no head: a text appears at the user offset itself.", this);
        return _userOffset;
    }
    const Common::ITransform& transform = head->Transform();
    // Scale comes first, then rotation, then position: offset (0, 0, 1) under an unrotated head at
    // (0, 1.6, 0) with scale 2 gives (0, 1.6, 2).
    return transform.position() + transform.rotation() * Engine::Vector3::Scale(transform.scale(), _userOffset);
}

void VoiceSuggestionTextSpawner::OnItemAdded(ItemAdded& e, Entity target) {
    EntityEvents::ConsumeEvent();
    const Entity container = ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_textContainer)
                                 .With(SuggestionTextContainerComponent{e.Value, target, Engine::Vector2(0.0f, 0.0f)})
                                 .WithPosition(SpawnPosition(target))
                                 .SpawnedBy(Entity::Null);
    ListComponent<SuggestionTextContainerEntity> containers = target.GetOrCreateList<SuggestionTextContainerEntity>();
    // The lists match unless an earlier text went missing; then the new one goes last.
    containers.Insert(std::clamp(e.Index, 0, containers.Count()), SuggestionTextContainerEntity{container});
}

void VoiceSuggestionTextSpawner::OnItemRemoved(ItemRemoved& e, Entity target) {
    EntityEvents::ConsumeEvent();
    ListComponent<SuggestionTextContainerEntity> containers;
    if (!target.TryGetList(containers) || e.Index < 0 || e.Index >= containers.Count()) return;
    // Copied before RemoveAt, after which the same index names the next entry or none.
    const Entity container = std::as_const(containers)[e.Index].Entity;
    containers.RemoveAt(e.Index);
    if (!container.IsNull()) container.Event(SuggestionTextDespawnedEvent{}).Invoke();
}

} // namespace Verrin::WildWeave::Voice
