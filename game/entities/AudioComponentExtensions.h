/*
 * Every step writes to the entity behind the context and hands the context back by value, so a
 * chain is a series of writes to one entity. Volume, pitch and the distance multiplier build on
 * the value already there, the other value steps replace it in whole or in part, and the tag steps
 * go through Detail::SetTag, where presence means yes. AudioEntitySpawner reads volume, pitch,
 * ranges, blend, looping and pause when the spawn event arrives, so those steps belong before
 * Play. A context that does not declare the component is refused at compile time.
 */
#pragma once
// The setting steps of a sound entity's builder, for any context that declares support for the
// step's component; each writes the component at once and returns the context:
//
//   AudioClipComponentExtensions::AsNewEntity(*asset).WithVolumeMultiplier(0.5f).WithLooping(true).Play();
#include "engine/core/Random.h"
#include "game/entities/AudioClipComponents.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities-spawning/SpawnContextExtensions.h"

namespace WildWeave {

using Verrin::Entities::Spawning::SupportsComponent;

namespace Detail {
// Adds the tag when `on`, removes it otherwise.
template <class TTag, class TContext>
TContext SetTag(TContext context, bool on) {
    // Presence is the whole value, so the last call wins: WithLooping(true).WithLooping(false)
    // leaves no tag. The false branch also runs on entities that never had the tag.
    if (on)
        context.Entity().template AddOrReplace<TTag>(TTag{});
    else
        context.Entity().template Remove<TTag>();
    return context;
}
} // namespace Detail

struct AudioVolumeComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioVolumeComponent>
    static TContext WithVolumeMultiplier(TContext context, float volumeMultiplier) {
        const auto entity = context.Entity();
        // Starts from 1 when no volume is set, so the first multiplier becomes the volume itself;
        // an asset's 0.8 times 0.5 gives 0.4. The result is not clamped here. The `template`
        // keyword is needed because the entity's type depends on TContext.
        const float current = entity.template GetOrDefault<AudioVolumeComponent>(AudioVolumeComponent{1.0f}).Volume;
        entity.AddOrReplace(AudioVolumeComponent{current * volumeMultiplier});
        return context;
    }
};

struct AudioPitchComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioPitchComponent>
    static TContext WithPitchMultiplier(TContext context, float pitchMultiplier) {
        const auto entity = context.Entity();
        // Multipliers pile up across calls: a pitch of 1.5 followed by two steps of 2 ends at 6.
        // Pitch also shortens or stretches the life of a one-shot, since the spawner divides the
        // playing time by it.
        const float current = entity.template GetOrDefault<AudioPitchComponent>(AudioPitchComponent{1.0f}).Pitch;
        entity.AddOrReplace(AudioPitchComponent{current * pitchMultiplier});
        return context;
    }
    template <class TContext>
        requires SupportsComponent<TContext, AudioPitchComponent>
    static TContext WithRandomPitchMultiplier(TContext context, float min, float max) {
        // The draw happens once, when the step runs, and its result is stored; the sound keeps
        // that pitch while it plays. It multiplies the pitch already set instead of replacing it.
        return WithPitchMultiplier(context, Engine::Random::Range(min, max));
    }
    template <class TContext>
        requires SupportsComponent<TContext, AudioPitchComponent>
    static TContext WithRandomPitchOffset(TContext context, float pitchOffset) {
        // The offset is a spread around 1, not an amount added to the pitch: 0.1 draws from 0.9 to
        // 1.1. Keep it below 1, as the lower end reaches 0 there.
        return WithRandomPitchMultiplier(context, 1.0f - pitchOffset, 1.0f + pitchOffset);
    }
};

struct AudioTimeRangeComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioTimeRangeComponent>
    static TContext WithTimeRange(TContext context, Verrin::Common::Range timeRange) {
        // Seconds within the clip: the spawner starts at min and ends the sound at max. It
        // replaces an earlier range, including one taken from an asset, and AudioEntity::Duration
        // then reports its length.
        context.Entity().AddOrReplace(AudioTimeRangeComponent{timeRange});
        return context;
    }
};

struct AudioDistanceRangeComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioDistanceRangeComponent>
    static TContext WithMinMaxDistance(TContext context, Verrin::Common::Range distanceRange) {
        // Writes both ends at once; the other distance steps come through here, so this is the one
        // place where the component is written. The max is also how far the spawner lets the sound
        // be heard.
        context.Entity().AddOrReplace(AudioDistanceRangeComponent{distanceRange});
        return context;
    }
    template <class TContext>
        requires SupportsComponent<TContext, AudioDistanceRangeComponent>
    static TContext WithMinMaxDistance(TContext context, float min, float max) {
        return WithMinMaxDistance(context, Verrin::Common::Range(min, max));
    }
    template <class TContext>
        requires SupportsComponent<TContext, AudioDistanceRangeComponent>
    static TContext WithMinDistance(TContext context, float minDistance) {
        // Keeps the max that stands now: 2 on a range of 0 to 40 gives 2 to 40, and on an entity
        // without a range 2 to 15.
        return WithMinMaxDistance(context, minDistance, Current(context).max);
    }
    template <class TContext>
        requires SupportsComponent<TContext, AudioDistanceRangeComponent>
    static TContext WithMaxDistance(TContext context, float maxDistance) {
        return WithMinMaxDistance(context, Current(context).min, maxDistance);
    }
    template <class TContext>
        requires SupportsComponent<TContext, AudioDistanceRangeComponent>
    static TContext WithMaxDistanceMultiplier(TContext context, float maxDistanceMultiplier) {
        const Verrin::Common::Range current = Current(context);
        // Scales the max as it is at this point in the chain, so order counts: 2 to 40 times 0.5
        // gives 2 to 20, but a WithMaxDistance placed after it discards the scaling.
        return WithMinMaxDistance(context, current.min, current.max * maxDistanceMultiplier);
    }

private:
    // The entity's range, else 0 to 15.
    template <class TContext>
    static Verrin::Common::Range Current(const TContext& context) {
        // The fallback is the component's own default, the same one the spawner uses, so a partial
        // change starts from the range the sound would have had anyway.
        return context.Entity().template GetOrDefault<AudioDistanceRangeComponent>(AudioDistanceRangeComponent{}).Range;
    }
};

struct AudioSpatialBlendComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioSpatialBlendComponent>
    static TContext WithOverrideSpatialBlend(TContext context, float spatialBlend) {
        // Replaces the blend outright. Without this step the spawner plays with the default of
        // AudioSpatialBlendComponent.
        context.Entity().AddOrReplace(AudioSpatialBlendComponent{spatialBlend});
        return context;
    }
};

struct AudioLoopingComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioLoopingComponent>
    static TContext WithLooping(TContext context, bool isLooping) {
        // The tag also decides who ends the sound: with it the spawner sets no timer and the
        // entity lives until something destroys it, for example AudioEntity::Stop.
        return Detail::SetTag<AudioLoopingComponent>(context, isLooping);
    }
    template <class TContext>
        requires SupportsComponent<TContext, AudioLoopingComponent>
    static TContext WithoutLooping(TContext context) {
        return Detail::SetTag<AudioLoopingComponent>(context, false);
    }
};

struct AudioIgnorePauseComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioIgnorePauseComponent>
    static TContext IgnorePause(TContext context, bool ignorePause) {
        // The spawner uses this tag twice, for the source's listener-pause flag and for the clock
        // of the timer that ends the sound, so that both run on through a pause or both wait.
        return Detail::SetTag<AudioIgnorePauseComponent>(context, ignorePause);
    }
};

// The tag's type is AudioForcedComponent, unlike the name of this struct. AudioEntitySpawner does
// not look at it, so a plain sound plays the same with or without it.
struct AudioForcePlayComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioForcedComponent>
    static TContext AsForced(TContext context, bool forced) {
        return Detail::SetTag<AudioForcedComponent>(context, forced);
    }
};

struct AudioSkipBonewickDelayComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioSkipBonewickDelayComponent>
    static TContext SkipBonewickDelay(TContext context, bool skip) {
        // Like the forced tag, this one makes no difference to what AudioEntitySpawner does with a
        // plain sound.
        return Detail::SetTag<AudioSkipBonewickDelayComponent>(context, skip);
    }
};

struct AudioUninterruptibleComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioUninterruptibleComponent>
    static TContext AsUninterruptible(TContext context, bool uninterruptible) {
        return Detail::SetTag<AudioUninterruptibleComponent>(context, uninterruptible);
    }
};

struct AudioFeatureTypeComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioFeatureTypeComponent>
    static TContext AsFeature(TContext context, FeatureType* featureType) {
        context.Entity().AddOrReplace(AudioFeatureTypeComponent{Engine::Handle<FeatureType>(featureType)});
        return context;
    }
};

struct AudioWithFeatureReservationComponentExtensions {
    template <class TContext>
        requires SupportsComponent<TContext, AudioWithFeatureReservationComponent>
    static TContext WithReservation(TContext context, std::shared_ptr<FeatureReservation> reservation) {
        // The parameter is taken by value and moved on, so the component shares ownership with any
        // copy the caller keeps, and the reservation lives at least as long as the component holds
        // it.
        context.Entity().AddOrReplace(AudioWithFeatureReservationComponent{std::move(reservation)});
        return context;
    }
};

} // namespace WildWeave
