/*
 * Scales a float by a concept multiplier and tells the holder of the value when that factor may
 * have changed. Initialize resolves the concept entity and puts one handler on three of its
 * events; the handler computes nothing and only raises the dirtied event, while Modify reads the
 * multiplier afresh on each call. _conceptEntity is the entity read from and _listening the one
 * that carries the handlers. Dispose clears only the second, so a disposed modifier still computes
 * but no longer reports.
 */
#include "game/concepts/inheritance/EntityConceptModifier.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Injector.h"
#include "game/concepts/ConceptComponents.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/modifiable/SerializedReferences.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ChangedEvent = Verrin::Entities::Events::EntityComponentChangedEvent<MultiplierComponent>;
using RemovedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<MultiplierComponent>;
using DestroyedEvent = Verrin::Entities::Events::EntityDestroyedEvent;

namespace {
using Handler = Engine::Delegate<void()>;
} // namespace

// The dirtied subscribers, the injected entity and both concept entity fields are left out on
// purpose: a copy must get its own entity and be initialised before it has any effect.
EntityConceptModifier::EntityConceptModifier(const EntityConceptModifier& other)
    : IModifier<float>(other), Engine::DI::IInitializable(), Engine::DI::IDisposable(),
      _conceptResolver(other._conceptResolver), _multiplierScale(other._multiplierScale),
      _inputRange(other._inputRange), _inverse(other._inverse) {}

// The handlers are bound to this object, so they have to come off the concept entity before the
// object goes.
EntityConceptModifier::~EntityConceptModifier() { Dispose(); }

// _thisEntity may still be null after this. Initialize throws for that only when it has to resolve
// a concept.
void EntityConceptModifier::InjectMembers(Engine::DI::Injector& in) { in.Optional(_thisEntity); }

// The parent link is asked for only when the path names at least one concept; with an empty path
// its absence proves nothing.
bool EntityConceptModifier::ConceptEntityGone() const {
    if (_conceptEntity.IsNull() || _conceptEntity.IsDestroyed()) return true;
    // A concept entity without its link to an owner has been destroyed.
    return _conceptResolver.Count() > 0 && !_conceptEntity.Has<ParentConceptComponent>();
}

void EntityConceptModifier::Initialize() {
    // An entity that still exists is kept, so initialising again after Dispose neither resolves
    // anew nor needs _thisEntity.
    if (ConceptEntityGone()) {
        if (_thisEntity == nullptr)
            throw Engine::InvalidOperationException("EntityConceptModifier has no entity to resolve its concept from.");
        _conceptEntity = _conceptResolver.Resolve(_thisEntity->Entity());
    }
    // A second Initialize in a row ends here; subscribing again would raise the dirtied event
    // twice for one change.
    if (_listening == _conceptEntity) return;
    // _listening is the only record of where the old handlers sit, so they are removed before it
    // is overwritten.
    Dispose();
    _listening = _conceptEntity;
    EntityEventListenerDelegateExtensions::SubscribeTo<ChangedEvent>(
        _listening, Handler::From<&EntityConceptModifier::OnMultiplierChanged>(this), 0);
    EntityEventListenerDelegateExtensions::SubscribeTo<RemovedEvent>(
        _listening, Handler::From<&EntityConceptModifier::OnMultiplierChanged>(this), 0);
    // A destroyed entity's own listeners are dropped before its components go, so the removal of the
    // multiplier is heard only as the destruction begins.
    EntityEventListenerDelegateExtensions::SubscribeToBefore<DestroyedEvent>(
        _listening, Handler::From<&EntityConceptModifier::OnMultiplierChanged>(this), 0);
}

void EntityConceptModifier::Dispose() {
    if (_listening.IsNull()) return;
    const Entity listening = _listening;
    // Cleared first, with the copy used below, so a repeated Dispose returns at once.
    _listening = Entity::Null;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<ChangedEvent>(
        listening, Handler::From<&EntityConceptModifier::OnMultiplierChanged>(this));
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<RemovedEvent>(
        listening, Handler::From<&EntityConceptModifier::OnMultiplierChanged>(this));
    EntityEventListenerDelegateExtensions::UnsubscribeFromBefore<DestroyedEvent>(
        listening, Handler::From<&EntityConceptModifier::OnMultiplierChanged>(this));
}

void EntityConceptModifier::OnMultiplierChanged() { _dirtiedEvent.Invoke(*this); }

void EntityConceptModifier::Modify(float& value) {
    MultiplierComponent multiplier;
    // The handler for the start of destruction runs while the multiplier is still on the entity.
    // Without the check for IsBeingDestroyedComponent a value recomputed at that moment would keep
    // the old factor.
    if (_conceptEntity.IsNull() || _conceptEntity.Has<Verrin::Entities::Components::IsBeingDestroyedComponent>() ||
        !_conceptEntity.TryGet(multiplier))
        return;
    // std::clamp needs its lower bound first, so a range stored as 4 to 0 is used as 0 to 4.
    const float low = std::min(_inputRange.min, _inputRange.max);
    const float high = std::max(_inputRange.min, _inputRange.max);
    // The clamp applies before the scale, so the factor may lie outside the range: multiplier 3 in
    // 0 to 4 with scale 2 gives 6, which turns 10 into 60, or into 10 / 6 with _inverse.
    const float factor = std::clamp(multiplier.Multiplier, low, high) * _multiplierScale;
    value *= _inverse ? 1.0f / factor : factor;
}

void EntityConceptModifier::RegisterStoredType() {
    // The lookup keeps a later call from building and registering the type again.
    if (Engine::TypeRegistry::Get(Engine::TypeId::Of<EntityConceptModifier>()) == nullptr)
        Engine::TypeBuilder<EntityConceptModifier>("WildWeave.EntityConceptModifier", "WildWeave").Factory().Register();
    Verrin::ModifiableVars::SerializedReferences<Verrin::ModifiableVars::IModifier<>>::Register<EntityConceptModifier>();
}

void to_json(nlohmann::json& json, const EntityConceptModifier& modifier) {
    json = nlohmann::json{{"_conceptResolver", modifier._conceptResolver},
                          {"_multiplierScale", modifier._multiplierScale},
                          {"_inputRange", {{"min", modifier._inputRange.min}, {"max", modifier._inputRange.max}}},
                          {"_inverse", modifier._inverse}};
}

void from_json(const nlohmann::json& json, EntityConceptModifier& modifier) {
    if (json.contains("_conceptResolver")) json.at("_conceptResolver").get_to(modifier._conceptResolver);
    if (json.contains("_multiplierScale")) json.at("_multiplierScale").get_to(modifier._multiplierScale);
    // The range may be missing as a whole, but once present it needs both ends, since at() throws
    // for a missing key.
    if (json.contains("_inputRange")) {
        const nlohmann::json& range = json.at("_inputRange");
        range.at("min").get_to(modifier._inputRange.min);
        range.at("max").get_to(modifier._inputRange.max);
    }
    if (json.contains("_inverse")) json.at("_inverse").get_to(modifier._inverse);
}

} // namespace WildWeave
