/*
 * Each frame does one of three things: runs down a cooldown, lets the tickling time shrink, or
 * lets it grow until a mood effect is pushed and a giggle chosen.
 */
#include "game/skull/reactions/BonewickTickleReaction.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/concepts/components/IsBeingTickledComponent.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace WildWeave {

BonewickTickleReaction::BonewickTickleReaction() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickTickleReaction>(&BonewickTickleReaction::CopyFields), true);
    (void)registered;
}

void BonewickTickleReaction::CopyFields(const BonewickTickleReaction& from, BonewickTickleReaction& to) {
    to._minTickleTime = from._minTickleTime;
    to._emotionalReactions = from._emotionalReactions;
    to._emotionalEffect = from._emotionalEffect;
    to._cooldownRange = from._cooldownRange;
}

void BonewickTickleReaction::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    if (_cooldown > 0.0f) {
        _cooldown -= dt;
        // The frame that ends the cooldown still returns here, so tickling counts from the next
        // one.
        return;
    }
    if (_entity.IsNull() || !_entity.Has<IsBeingTickledComponent>()) {
        // After 0.4 seconds of tickling, a pause of 0.1 leaves 0.3, and 0.2 more reaches the
        // default 0.5.
        _tickleTime = std::max(0.0f, _tickleTime - dt);
        return;
    }
    _tickleTime += dt;
    if (_tickleTime < _minTickleTime) return;
    _tickleTime = 0.0f;
    // Pushed before the mood is read, so a change the push makes at once already counts in the
    // choice of giggle.
    ReactionLine::PushEmotion(_entity, _emotionalEffect);
    EntityEmotionComponent emotion;
    _entity.TryGet(emotion);
    Engine::Handle<Verrin::Audio::AudioAsset> giggle;
    if (EmotionalValueExtensions::TryGetEmotionValue(_emotionalReactions, emotion.Valence, emotion.Arousal, giggle))
        ReactionLine::Say(_entity, giggle.Get());
    // Starts even when no entry matched the mood.
    _cooldown = Verrin::Common::GetRandom(_cooldownRange);
}

} // namespace WildWeave
