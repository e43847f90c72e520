/*
 * Makes the skull answer loud noises with a line and an emotion, the line chosen by how loud the
 * noise seems to it. OnEnable listens to the skull's entity for heard sounds and to the ear slot's
 * entity for wearables. The slot's events only set _wearingEarTrumpet, which OnHeard reads to
 * scale the loudness. _lastReactionIndex and _cooldownTime carry over from one answer to the next,
 * so that during a cooldown only a stronger line gets through.
 */
#include "game/skull/silence/BonewickLoudSoundReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/entities/AudioClipComponents.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/IdentifierComponent.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

BonewickLoudSoundReaction::BonewickLoudSoundReaction() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickLoudSoundReaction>(&BonewickLoudSoundReaction::CopyFields), true);
    (void)registered;
}

// Copies settings only. Subscriptions, the cooldown and the worn state stay with each instance,
// and a copy subscribes through its own OnEnable.
void BonewickLoudSoundReaction::CopyFields(const BonewickLoudSoundReaction& from, BonewickLoudSoundReaction& to) {
    to._earTrumpetSensitivityMultiplier = from._earTrumpetSensitivityMultiplier;
    to._loudnessReactions = from._loudnessReactions;
    to._cooldownRange = from._cooldownRange;
    to._minDistance = from._minDistance;
    to._earWearableSlot = from._earWearableSlot;
    to._earTrumpetIdentifier = from._earTrumpetIdentifier;
}

// Takes off 20 for each tenfold of distance, then scales by how far the sound points at the
// listener. For unit directions, 80 at distance 10 leaves 60; with directionality 1 that stays 60
// when aimed at the listener, becomes 30 side-on and 0 when aimed away. With directionality 0 the
// direction does not matter. minDistance must be above zero, or a sound at distance 0 takes the
// logarithm of 0.
float BonewickLoudSoundReaction::PerceivedLoudness(const Verrin::AI::EntityHeardSoundEvent& heard, float minDistance) {
    const float attenuated = heard.Loudness - 20.0f * std::log10(std::max(heard.Distance, minDistance));
    const float directionality = std::clamp(heard.Directionality, 0.0f, 1.0f);
    const float facing = Engine::Vector3::Dot(heard.SoundDirection, heard.SoundToListenerDirection);
    return attenuated * (1.0f + directionality * ((facing + 1.0f) / 2.0f - 1.0f));
}

void BonewickLoudSoundReaction::Awake() {
    // OnHeard takes the first match from the end of the list, so thresholds must not fall as the
    // index rises; equal neighbours pass. The first break in the order is logged and nothing is
    // reordered.
    for (size_t i = 1; i < _loudnessReactions.size(); ++i)
        if (_loudnessReactions[i].MinLoudness < _loudnessReactions[i - 1].MinLoudness) {
            Engine::Log::Error("The loud-sound reactions on '" + sceneObject().name() +
                                   "' are not ordered by rising loudness: a louder noise may pick a weaker line.",
                               this);
            break;
        }
    for (const LoudnessReaction& reaction : _loudnessReactions)
        if (reaction.Reaction.Get() == nullptr) {
            Engine::Log::Error("A loud-sound reaction on '" + sceneObject().name() + "' has no line.", this);
            break;
        }
}

void BonewickLoudSoundReaction::OnEnable() {
    if (_subscribed.IsNull() && !_entity.IsNull()) {
        // Remembering the entity prevents a second subscription and gives OnDisable the very one
        // to unsubscribe from.
        _subscribed = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickLoudSoundReaction::OnHeard>(_entity, this, 0);
    }
    Entity slot;
    // If the slot has no entity yet, nothing is remembered and the next enable tries again.
    if (_subscribedSlot.IsNull() && _earWearableSlot.Get() != nullptr &&
        Verrin::Entities::TryGetEntity(_earWearableSlot.Get()->sceneObject(), slot) && !slot.IsNull()) {
        _subscribedSlot = slot;
        EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickLoudSoundReaction::OnWearablePutOn>(slot, this, 0);
        EntityEventListenerDelegateExtensions::SubscribeTo<&BonewickLoudSoundReaction::OnWearableTakenOff>(slot, this, 0);
    }
}

void BonewickLoudSoundReaction::OnDisable() {
    if (!_subscribed.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickLoudSoundReaction::OnHeard>(_subscribed, this);
        _subscribed = Entity::Null;
    }
    if (!_subscribedSlot.IsNull()) {
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickLoudSoundReaction::OnWearablePutOn>(_subscribedSlot, this);
        EntityEventListenerDelegateExtensions::UnsubscribeFrom<&BonewickLoudSoundReaction::OnWearableTakenOff>(_subscribedSlot, this);
        _subscribedSlot = Entity::Null;
    }
}

void BonewickLoudSoundReaction::OnHeard(Verrin::AI::EntityHeardSoundEvent& heard, Entity, Entity source) {
    if (source == _entity) return;
    // A sound with no source entity passes this check and can still draw a reaction.
    if (!source.IsNull() && source.Has<AudioClipComponent>() && source.IsComponentEnabled<AudioClipComponent>()) return;
    float loudness = PerceivedLoudness(heard, _minDistance);
    if (_wearingEarTrumpet) loudness *= _earTrumpetSensitivityMultiplier;

    const float now = Engine::Time::unscaledTime();
    const bool coolingDown = now < _cooldownTime;
    for (int i = static_cast<int>(_loudnessReactions.size()) - 1; i >= 0; --i) {
        if (coolingDown && i <= _lastReactionIndex) return;
        const LoudnessReaction& reaction = _loudnessReactions[i];
        // The threshold must be exceeded: a noise of exactly MinLoudness falls through to the
        // weaker lines.
        if (reaction.MinLoudness >= loudness) continue;
        ReactionLine::Options options;
        options.immediate = true;
        ReactionLine::Say(_entity, reaction.Reaction.Get(), options);
        _lastReactionIndex = i;
        _cooldownTime = SkullReactionGates::NextAllowedTime(now, _cooldownRange);
        ReactionLine::PushEmotion(_entity, reaction.EmotionalEffect);
        return;
    }
}

void BonewickLoudSoundReaction::OnWearablePutOn(OccupiedAdded& added) {
    Verrin::Voice::IdentifierComponent identifier;
    const Entity worn = added.Component.WornEntity;
    // Judged afresh for each wearable, so putting on anything without the trumpet's identifier
    // clears the flag.
    _wearingEarTrumpet = !worn.IsNull() && worn.TryGet(identifier) && identifier.ID == _earTrumpetIdentifier;
}

void BonewickLoudSoundReaction::OnWearableTakenOff(OccupiedRemoved&) { _wearingEarTrumpet = false; }

} // namespace WildWeave
