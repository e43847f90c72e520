/*
 * Lets a caller chain settings onto a sound entity and then start it. The With and As methods pass
 * the context to the matching component extension and return a context, so calls can follow one
 * another; the three starting methods return an AudioEntity instead and end the chain. Because the
 * spawn event is raised inside the starting call, settings its handlers need must be made before
 * it.
 */
#pragma once
// The builder of a sound entity. It holds only the entity: every setting is written to the entity at
// once. Started with SpawnedBy, SpokenBy or Play, which raise EntitySpawnedEvent on it immediately.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponents.h"
#include "game/entities/AudioComponentExtensions.h"
#include "game/entities/AudioEntity.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/BasicEntityContext.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityContextOperations.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities-spawning/SpawnContextExtensions.h"

namespace WildWeave {

namespace Spawning = Verrin::Entities::Spawning;

// The struct passes itself to its operation bases, so the methods they supply can return this type
// and keep the chain going; WithPosition, WithLocalPosition and WithParent, which EmitSound uses,
// are not declared here and come from those bases. The IContextSupports list names the components
// the context may be given. Methods are const because they change the entity, not the context, so
// copies of a context still work on one sound. Inside the struct the name Entity means the
// accessor, which is why the type is written out in full.
struct AudioClipEntityContext : Verrin::Entities::EntityContextOperations<AudioClipEntityContext>,
                                Spawning::SpawnContextOperations<AudioClipEntityContext>,
                                Verrin::Entities::IContextSupports<Spawning::SpawnPositionComponent>,
                                Verrin::Entities::IContextSupports<AudioVolumeComponent>,
                                Verrin::Entities::IContextSupports<AudioPitchComponent>,
                                Verrin::Entities::IContextSupports<AudioTimeRangeComponent>,
                                Verrin::Entities::IContextSupports<AudioDistanceRangeComponent>,
                                Verrin::Entities::IContextSupports<AudioSpatialBlendComponent>,
                                Verrin::Entities::IContextSupports<Spawning::TransformParentComponent>,
                                Verrin::Entities::IContextSupports<AudioUninterruptibleComponent>,
                                Verrin::Entities::IContextSupports<AudioLoopingComponent>,
                                Verrin::Entities::IContextSupports<AudioForcedComponent>,
                                Verrin::Entities::IContextSupports<AudioSkipBonewickDelayComponent>,
                                Verrin::Entities::IContextSupports<AudioIgnorePauseComponent>,
                                Verrin::Entities::IContextSupports<AudioFeatureTypeComponent>,
                                Verrin::Entities::IContextSupports<AudioWithFeatureReservationComponent> {
    Verrin::Entities::Entity _entity;

    AudioClipEntityContext() = default;
    explicit AudioClipEntityContext(Verrin::Entities::Entity entity) noexcept : _entity(entity) {}
    Verrin::Entities::Entity Entity() const noexcept { return _entity; }

    AudioClipEntityContext WithVolumeMultiplier(float m) const { return AudioVolumeComponentExtensions::WithVolumeMultiplier(*this, m); }
    AudioClipEntityContext WithPitchMultiplier(float m) const { return AudioPitchComponentExtensions::WithPitchMultiplier(*this, m); }
    AudioClipEntityContext WithRandomPitchMultiplier(float min, float max) const {
        // The component has room for a single Pitch, so what is kept is one number and not the two
        // bounds.
        return AudioPitchComponentExtensions::WithRandomPitchMultiplier(*this, min, max);
    }
    AudioClipEntityContext WithRandomPitchOffset(float offset) const {
        // Works on the same AudioPitchComponent as the multiplier methods; on a context made from
        // an asset, the asset's pitch has already been written by then.
        return AudioPitchComponentExtensions::WithRandomPitchOffset(*this, offset);
    }
    AudioClipEntityContext WithTimeRange(Verrin::Common::Range r) const { return AudioTimeRangeComponentExtensions::WithTimeRange(*this, r); }
    AudioClipEntityContext WithMinMaxDistance(Verrin::Common::Range r) const {
        return AudioDistanceRangeComponentExtensions::WithMinMaxDistance(*this, r);
    }
    AudioClipEntityContext WithMinMaxDistance(float min, float max) const {
        return AudioDistanceRangeComponentExtensions::WithMinMaxDistance(*this, min, max);
    }
    AudioClipEntityContext WithMinDistance(float d) const { return AudioDistanceRangeComponentExtensions::WithMinDistance(*this, d); }
    AudioClipEntityContext WithMaxDistance(float d) const { return AudioDistanceRangeComponentExtensions::WithMaxDistance(*this, d); }
    AudioClipEntityContext WithMaxDistanceMultiplier(float m) const {
        // On a context made from an asset, AsNewEntity has already written the asset's distance
        // range when this runs.
        return AudioDistanceRangeComponentExtensions::WithMaxDistanceMultiplier(*this, m);
    }
    AudioClipEntityContext WithOverrideSpatialBlend(float b) const {
        // AsNewEntity calls this with whatever blend the asset gives, so a sound made from an
        // asset has its blend set explicitly, even where it equals the default of 1.
        return AudioSpatialBlendComponentExtensions::WithOverrideSpatialBlend(*this, b);
    }
    AudioClipEntityContext WithLooping(bool on) const { return AudioLoopingComponentExtensions::WithLooping(*this, on); }
    AudioClipEntityContext WithoutLooping() const { return AudioLoopingComponentExtensions::WithoutLooping(*this); }
    AudioClipEntityContext IgnorePause(bool on) const { return AudioIgnorePauseComponentExtensions::IgnorePause(*this, on); }
    AudioClipEntityContext AsForced(bool on) const { return AudioForcePlayComponentExtensions::AsForced(*this, on); }
    AudioClipEntityContext SkipBonewickDelay(bool on) const {
        // AudioSkipBonewickDelayComponent has no fields, so the flag can only be expressed by the
        // component being present or absent.
        return AudioSkipBonewickDelayComponentExtensions::SkipBonewickDelay(*this, on);
    }
    AudioClipEntityContext AsUninterruptible(bool on) const {
        // Like the other speaker settings, it has to be set before SpokenBy, which raises the
        // event during the call.
        return AudioUninterruptibleComponentExtensions::AsUninterruptible(*this, on);
    }
    AudioClipEntityContext AsFeature(FeatureType* type) const { return AudioFeatureTypeComponentExtensions::AsFeature(*this, type); }
    AudioClipEntityContext WithReservation(std::shared_ptr<FeatureReservation> reservation) const {
        // Taken by value and moved on, so the caller's shared ownership is handed over without
        // another reference count change. The component holds a shared_ptr, so the reservation
        // object lives at least as long as the component keeps it.
        return AudioWithFeatureReservationComponentExtensions::WithReservation(*this, std::move(reservation));
    }

    // Records the source (add or replace) and raises the spawn event from it at once.
    AudioEntity SpawnedBy(Verrin::Entities::Entity sourceEntity) const;
    // Marks the sound as that entity's speech, then SpawnedBy(sourceEntity).
    AudioEntity SpokenBy(Verrin::Entities::Entity sourceEntity) const;
    // Raises the spawn event at once from the recorded source (the null entity when none).
    AudioEntity Play() const;
};

} // namespace WildWeave
