#pragma once
// How a one-off reaction makes the skull say a line, emits a sound that is not speech, or pushes the
// skull's mood. A line is a new sound entity of the asset handed to the skull as spoken by the skull
// entity, so the skull's own gates decide (its speech feature under the line's reservation, an
// uninterruptible line, sleep and mute); the reaction never learns whether it was refused and sets its
// cooldowns and flags all the same. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/features/FeatureType.h"
#include "game/entities/AudioEntity.h"
#include "game/skull/EntityEmotion.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct ReactionLine {
    // The options a line may carry, added in this order.
    struct Options {
        // Skips the skull's queued-talking delay.
        bool immediate = false;
        // The line's own feature instead of the skull's speech feature; none when null.
        Engine::Handle<FeatureType> featureType;
        // The reservation the skull's feature test counts as the line's own.
        std::shared_ptr<FeatureReservation> reservation;
        // The skull refuses any later line that is not forced until this one ends.
        bool uninterruptible = false;
        // Spoken over an uninterruptible line, while the skull sleeps or while its speech is muted.
        bool forced = false;
    };

    // Hands the line to the skull. The sound entity, or an invalid one for a missing asset or a null
    // skull (nothing is made then).
    static AudioEntity Say(Verrin::Entities::Entity skull, Verrin::Audio::AudioAsset* line, const Options& options);
    static AudioEntity Say(Verrin::Entities::Entity skull, Verrin::Audio::AudioAsset* line) { return Say(skull, line, Options{}); }

    // A sound of `spawner` (usually the skull or what made the noise), at `position` when one is given.
    // An invalid entity for a missing asset.
    static AudioEntity Emit(Verrin::Entities::Entity spawner, Verrin::Audio::AudioAsset* sound,
                            std::optional<Engine::Vector3> position = std::nullopt);

    // Raises EntityEmotionalEvent with the effect on the skull. Nothing for a null skull.
    static void PushEmotion(Verrin::Entities::Entity skull, const EmotionalEffect& effect);
};

} // namespace WildWeave
