/*
 * Keeps a fading total of pokes on the skull and answers with a line when enough of them come
 * close together. Pokes arrive through a subscription that OnEnable makes and OnDisable drops,
 * while Update shrinks the same total between them. The threshold is tested only when a poke
 * arrives.
 */
#include "game/skull/reactions/BonewickPokeReaction.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"

namespace WildWeave {

BonewickPokeReaction::BonewickPokeReaction() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickPokeReaction>(&BonewickPokeReaction::CopyFields), true);
    (void)registered;
}

void BonewickPokeReaction::CopyFields(const BonewickPokeReaction& from, BonewickPokeReaction& to) {
    to._minPokes = from._minPokes;
    to._pokeReactionHalfLifeDecay = from._pokeReactionHalfLifeDecay;
    to._reaction = from._reaction;
    to._cooldownRange = from._cooldownRange;
}

void BonewickPokeReaction::Awake() {
    if (_reaction.Get() == nullptr) Engine::Log::Error("The poke reaction on '" + sceneObject().name() + "' has no line.", this);
}

void BonewickPokeReaction::OnEnable() {
    // With a null entity the flag stays false, so OnDisable has nothing to undo.
    if (_subscribed || _entity.IsNull()) return;
    _subscribed = true;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickPokeReaction::OnPoked>(_entity, this, 0);
}

void BonewickPokeReaction::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickPokeReaction::OnPoked>(_entity, this);
}

void BonewickPokeReaction::Update() {
    _pokes = SkullReactionGates::DecayHalfLife(_pokes, Engine::Time::unscaledDeltaTime(), _pokeReactionHalfLifeDecay);
}

void BonewickPokeReaction::OnPoked(EntityPokedEvent&) {
    _pokes += 1.0f;
    const float now = Engine::Time::unscaledTime();
    // Decay makes spacing matter. With the defaults, pokes half a second apart bring the count to
    // 1, then about 1.79, then about 2.42, so the third is the first to reach 2.
    if (!SkullReactionGates::CooldownAllows(now, _cooldownTime) || _pokes < _minPokes) return;
    if (SkullReactionGates::IsSpeaking(_entity)) return;
    ReactionLine::Say(_entity, _reaction.Get());
    // Reached only past every gate, so a poke stopped above leaves its count to decay.
    _pokes = 0.0f;
    _cooldownTime = SkullReactionGates::NextAllowedTime(now, _cooldownRange);
}

} // namespace WildWeave
