/*
 * Translates damage into emotion: OnDamaged takes the inflicted amount, EffectOf runs it through
 * two remaps, and the result goes out as an event on the same entity. This class holds no
 * emotional state; BonewickEmotionHandler listens for that event and applies it. Awake must find
 * the entity before OnEnable, which otherwise leaves the component unsubscribed.
 */
#include "game/skull/BonewickEmotionalDamage.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

BonewickEmotionalDamage::BonewickEmotionalDamage() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickEmotionalDamage>(&BonewickEmotionalDamage::CopyFields), true);
    (void)registered;
}

void BonewickEmotionalDamage::CopyFields(const BonewickEmotionalDamage& from, BonewickEmotionalDamage& to) {
    to._maxValence = from._maxValence;
    to._maxArousal = from._maxArousal;
    to._damageToValenceRemap = from._damageToValenceRemap;
    to._damageToArousalRemap = from._damageToArousalRemap;
}

EmotionalEffect BonewickEmotionalDamage::EffectOf(float damageAmount) const noexcept {
    // The fields are filled by position, each value followed by its cap: valence, its maximum,
    // arousal, its maximum. The caps do not depend on the damage.
    return EmotionalEffect{_damageToValenceRemap.Remap(damageAmount), _maxValence, _damageToArousalRemap.Remap(damageAmount), _maxArousal};
}

void BonewickEmotionalDamage::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The emotional damage on '" + sceneObject().name() + "' has no entity proxy on its object.");
}

void BonewickEmotionalDamage::OnEnable() {
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickEmotionalDamage::OnDamaged>(_entity, this, 0);
}

void BonewickEmotionalDamage::OnDisable() {
    // A component that never subscribed, for want of an entity, leaves here, so a null entity is
    // not passed on.
    if (!_subscribed) return;
    _subscribed = false;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickEmotionalDamage::OnDamaged>(_entity, this);
}

void BonewickEmotionalDamage::OnDamaged(EntityDamagedEvent& entityEvent) {
    _entity.Event(EntityEmotionalEvent{EffectOf(entityEvent.InflictedDamage.Amount())}).Invoke();
}

} // namespace WildWeave
