/*
 * Builds sound entities through a chain of context calls and raises mood events for the reactions.
 * Each setting is applied only when asked for, and the closing call names the speaker or spawner
 * and yields the entity.
 */
#include "game/skull/reactions/ReactionLine.h"

#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace WildWeave {

AudioEntity ReactionLine::Say(Verrin::Entities::Entity skull, Verrin::Audio::AudioAsset* line, const Options& options) {
    // Tested before AsNewEntity, so a refused call leaves no sound entity without a speaker.
    if (line == nullptr || skull.IsNull()) return AudioEntity();
    AudioClipEntityContext sound = AudioClipComponentExtensions::AsNewEntity(*line);
    // Each step returns the context to go on with; dropping the assignment could lose the setting.
    if (options.immediate) sound = sound.SkipBonewickDelay(true);
    if (FeatureType* feature = options.featureType.Get()) sound = sound.AsFeature(feature);
    if (options.reservation) sound = sound.WithReservation(options.reservation);
    if (options.uninterruptible) sound = sound.AsUninterruptible(true);
    if (options.forced) sound = sound.AsForced(true);
    return sound.SpokenBy(skull);
}

AudioEntity ReactionLine::Emit(Verrin::Entities::Entity spawner, Verrin::Audio::AudioAsset* sound,
                               std::optional<Engine::Vector3> position) {
    // Only the asset is tested here; a null spawner is passed on to SpawnedBy.
    if (sound == nullptr) return AudioEntity();
    AudioClipEntityContext context = AudioClipComponentExtensions::AsNewEntity(*sound);
    if (position) context = context.WithPosition(*position);
    return context.SpawnedBy(spawner);
}

void ReactionLine::PushEmotion(Verrin::Entities::Entity skull, const EmotionalEffect& effect) {
    if (skull.IsNull()) return;
    skull.Event(EntityEmotionalEvent{effect}).Invoke();
}

} // namespace WildWeave
