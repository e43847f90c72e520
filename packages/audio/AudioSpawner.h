#pragma once
// Plays a clip once on a pooled audio source and takes the source back when the clip is over.
// Bound once in the container (as itself); its references (the audio-source template and the mixer
// groups) are handed to its constructor. Main thread only.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/di/IInitializable.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "packages/audio/AudioGroup.h"
#include "packages/common/assets/Prefab.h"
#include "packages/scene/PrefabPool.h"

namespace Verrin::Audio {

class AudioSpawner : public Engine::DI::IInitializable {
public:
    struct References {
        Common::Prefab AudioSourcePrefab; // a template carrying an audio source
        Engine::Handle<Engine::AudioMixerGroup> MasterGroup;
        Engine::Handle<Engine::AudioMixerGroup> SFXGroup;
        Engine::Handle<Engine::AudioMixerGroup> MusicGroup;
        Engine::Handle<Engine::AudioMixerGroup> DialogGroup;
    };

    static constexpr int32_t PoolSize = 20;

    explicit AudioSpawner(References references) : _references(std::move(references)) {}

    // Makes the source template's pool (at most 20 idle sources) and warms it to 20 on the next frame,
    // also while the game is paused.
    void Initialize() override;

    // The pool of the source template; null without a template. Looked up on each call, so it is the
    // pool manager's current one after its pools were dropped.
    Scene::PrefabPool* Pool() const;

    // Plays `clip` on a pooled source at `pos`: from startTime to endTime (the clip's end when endTime
    // <= 0) at the given settings, on the group's mixer group (customGroup for Custom). Unless looping,
    // the source goes back to the pool once that part of the clip has played at the source's pitch,
    // counted in real time running through pauses when ignorePause, else in game time. A looping
    // source belongs to the caller, who despawns it. Null (nothing played) without a clip.
    // ArgumentOutOfRangeException ("audioGroup") for a group outside 0..4.
    Engine::AudioSource* PlayClipAt(Engine::AudioClip* clip, Engine::Vector3 pos, float vol, AudioGroup audioGroup,
                                    float startTime, float pitch, float spatialBlend, float endTime, float minDistance,
                                    float maxDistance, bool looping, Engine::AudioMixerGroup* customGroup, bool ignorePause);

    // As PlayClipAt, but no timer ends it: the caller owns the source and hands it back through the
    // pool manager's despawn. For owners that end their sound themselves (a sound entity), so that no
    // second timer can take back a source that another sound has reused meanwhile.
    Engine::AudioSource* PlayOwnedClipAt(Engine::AudioClip* clip, Engine::Vector3 pos, float vol, AudioGroup audioGroup,
                                         float startTime, float pitch, float spatialBlend, float endTime,
                                         float minDistance, float maxDistance, bool looping,
                                         Engine::AudioMixerGroup* customGroup, bool ignorePause);

    // PlayClipAt at the transform's world position to the clip's end, distances 0 to 30, not looping,
    // following the pause; the source is then parented to the transform at local position zero.
    Engine::AudioSource* PlayClipAtTransform(Engine::AudioClip* clip, Engine::Transform* trans, float vol,
                                             AudioGroup audioGroup, float startTime, float pitch, float spatialBlend);

    // Seconds the part of the clip takes at `pitch` (its size; a pitch near 0 counts as 0.01).
    static float PlayingTime(float clipLength, float startTime, float endTime, float pitch);

    const References& references() const noexcept { return _references; }

private:
    Engine::AudioMixerGroup* GroupFor(AudioGroup audioGroup, Engine::AudioMixerGroup* customGroup) const;

    References _references;
};

} // namespace Verrin::Audio
