/*
 * Turns audio assets and bare clips into sound entities that carry their settings as components.
 * The asset overload of AsNewEntity unpacks the asset and hands its clip to the clip overload,
 * which creates the entity; EmitSound starts from the asset overload and adds a source, a parent
 * and a position. Nothing here raises the spawn event, so callers can still change settings on the
 * returned context.
 */
#include "game/entities/AudioClipComponentExtensions.h"

#include "engine/scene/Transform.h"
#include "game/concepts/components/DefaultSoundEmissionPointComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;

AudioClipEntityContext AudioClipComponentExtensions::AsNewEntity(Verrin::Audio::AudioAsset& audioAsset) {
    const Verrin::Audio::AudioClipData data = audioAsset.GetAudioClipData();
    const AudioClipEntityContext context = AsNewEntity(data.AudioClip.Get(), data.AudioGroup, data.CustomMixerGroup.Get());
    return context.WithVolumeMultiplier(data.Volume)
        .WithPitchMultiplier(data.Pitch)
        .WithTimeRange(data.TimeRange)
        .WithMinMaxDistance(data.DistanceRange)
        .WithOverrideSpatialBlend(data.SpatialBlend);
}

AudioClipEntityContext AudioClipComponentExtensions::AsNewEntity(Engine::AudioClip* audioClip,
                                                                 Verrin::Audio::AudioGroup audioGroup,
                                                                 Engine::AudioMixerGroup* customMixerGroup) {
    const Entity entity = Entity::CreateEmpty();
    entity.Add(AudioClipComponent{Engine::Handle<Engine::AudioClip>(audioClip), audioGroup,
                                  Engine::Handle<Engine::AudioMixerGroup>(customMixerGroup)});
    return AudioClipEntityContext(entity);
}

AudioClipEntityContext AudioClipComponentExtensions::EmitSound(Entity sourceEntity, Verrin::Audio::AudioAsset& audioAsset) {
    AudioClipEntityContext context = AsNewEntity(audioAsset);
    // Recorded ahead of the null check, so a null source is written too; Play() then raises its
    // event from the null entity, just as it would with no record.
    context.Entity().AddOrReplace(Verrin::Entities::Components::SpawnedByComponent(sourceEntity));
    if (sourceEntity.IsNull()) return context;
    Engine::Transform* sourceTransform = nullptr;
    if (Verrin::Entities::Components::TryGetTransform(sourceEntity, sourceTransform))
        context = context.WithParent(sourceTransform);
    DefaultSoundEmissionPointComponent point;
    if (sourceEntity.TryGet(point)) {
        context = point.IsWorld ? context.WithPosition(point.Position) : context.WithLocalPosition(point.Position);
        // Applied after the source's own transform; when the point names no parent, the sound
        // stays under that transform, if the source had one.
        if (Engine::Transform* parent = point.Parent.Get()) context = context.WithParent(parent);
        // Leaving here keeps the centre of mass below from replacing the point's position.
        return context;
    }
    Engine::Vector3 centerOfMass;
    if (sourceEntity.TryGetCenterOfMass(centerOfMass)) context = context.WithPosition(centerOfMass);
    return context;
}

} // namespace WildWeave
