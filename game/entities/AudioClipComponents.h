#pragma once
// The components of a sound entity. An AudioClipComponent makes an entity a sound entity; each other
// component is one setting, its absence the default (volume 1, pitch 1, the whole clip, distances 0 to
// 15, fully positional, one-shot, following the pause). The speaker-only settings are read by whoever
// speaks a line (SpokenByComponent).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Handle.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/features/FeatureType.h"
#include "packages/audio/AudioGroup.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct AudioClipComponent {
    Engine::Handle<Engine::AudioClip> AudioClip;
    Verrin::Audio::AudioGroup AudioGroup = Verrin::Audio::AudioGroup::SFX;
    Engine::Handle<Engine::AudioMixerGroup> CustomMixerGroup; // used when the group is Custom
};

struct AudioVolumeComponent {
    float Volume = 1.0f;
};

struct AudioPitchComponent {
    float Pitch = 1.0f;
};

// Seconds within the clip.
struct AudioTimeRangeComponent {
    Verrin::Common::Range Range;
};

// Metres of roll-off; the maximum is also how far creatures hear the sound.
struct AudioDistanceRangeComponent {
    Verrin::Common::Range Range{0.0f, 15.0f};
};

struct AudioSpatialBlendComponent {
    float SpatialBlend = 1.0f;
};

// The clip loops and the entity is not destroyed by time.
struct AudioLoopingComponent {};
// The source keeps playing while the game is paused.
struct AudioIgnorePauseComponent {};
// Speaker: play the line even where it would otherwise be refused.
struct AudioForcedComponent {};
// Speaker: start the line without the usual delay.
struct AudioSkipBonewickDelayComponent {};
// Speaker: no other line may cut this one off.
struct AudioUninterruptibleComponent {};

// Speaker: the feature the line reserves the speaker under.
struct AudioFeatureTypeComponent {
    Engine::Handle<::WildWeave::FeatureType> FeatureType;
};

// Speaker: the held reservation the line belongs to.
struct AudioWithFeatureReservationComponent {
    std::shared_ptr<FeatureReservation> Reservation;
};

// The sound is speech of that entity, played by it rather than by the audio entity spawner.
struct SpokenByComponent {
    Verrin::Entities::Entity Entity;
};

} // namespace WildWeave
