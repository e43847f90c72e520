#pragma once
// Dissolves a mesh into particles: a sphere cut-out in the shape mesh's material ("_SphereCutout", W the
// radius) grows from the centre the material sets, while the particle system on this object emits only
// from the band of texels that the front is passing. Each texel's distance from the centre of the
// dissolve comes from `_pixelDistanceTex` (one byte per texel, in the shape texture's order, 0 to 255
// for 0 to 1); a parallel job (UpdateTextureJob, batches of 64) rebuilds the mask's alpha whenever the
// previous one has finished, so the mask updates at most once per frame and lags the front by at most
// one job.
//
// The front starts just below 0 (−half the band width) and moves by frame time ÷ `_effectDuration`;
// in the frame it first passes 1.05 the effect stops emitting, goes idle (front −1: nothing emits) and
// raises FinishedEvent once. It lasts (1.05 + `_radiusWidth` ÷ 2) × `_effectDuration` seconds and may
// be played again.
//
// Every instance owns its mask texture and arrays, made by its first Init (also run at Awake) and freed
// by Dispose (also run when destroyed, after waiting for a pending job); several effects may play at
// once and disposing one leaves the others alone. A shape without a texture reads as white texels of
// the distance texture's size. A distance texture of another size than the shape's is logged and every
// texel taken as the farthest. Main thread; the job runs on the workers.
#include <cstdint>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/core/NativeArray.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemShapeTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Disintegration {

// Per texel: alpha 1 inside the band [Radius.x, Radius.y] of normalised distance, else 0.
struct UpdateTextureJob {
    Engine::NativeArray<Engine::Color> TextureData;
    Engine::NativeArray<uint8_t> Distances;
    Engine::Vector2 Radius;

    void Execute(int32_t index) const;
};

class DisintegrationParticleEffect : public Engine::SceneComponent {
public:
    static int SphereCutoutNameID();

    DisintegrationParticleEffect() = default;
    DisintegrationParticleEffect(const DisintegrationParticleEffect& other);

    Engine::ActionList FinishedEvent;

    // Once per instance; later calls do nothing.
    void Init();
    void PlayEffect();
    // Frees the mask texture and arrays once; nothing before Init.
    void Dispose();

    Engine::ParticleSystem* ParticleSystem() const { return _particleSystem.Get(); }
    float radius() const noexcept { return _radius; }
    bool isActive() const noexcept { return _isActive; }
    bool hasDisposed() const noexcept { return _hasDisposed; }
    // The mask the particle shape samples (no texture before Init and after Dispose).
    const Engine::ParticleSystemShapeTexture& texture() const noexcept { return _texture; }

    // Editor data.
    void SetPixelDistanceTexture(Engine::Texture2D* texture) { _pixelDistanceTex = Engine::Handle<Engine::Texture2D>(texture); }
    void SetEffectDuration(float seconds) noexcept { _effectDuration = seconds; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend void RegisterDisintegrationFieldTables();
    void ScheduleJob();
    void Upload();

    float _effectDuration = 4.0f;
    float _radiusWidth = 0.1f;
    float _cutoutMaxRadius = 0.0325f;
    Engine::Handle<Engine::Texture2D> _pixelDistanceTex;

    Engine::Handle<Engine::ParticleSystem> _particleSystem;
    Engine::ParticleSystemShapeTexture _texture;
    Engine::NativeArray<Engine::Color> _textureData;
    Engine::NativeArray<uint8_t> _pixelDistance;
    Engine::JobHandle _jobHandle;
    float _radius = -1.0f;
    bool _isActive = false;
    bool _hasInit = false;
    bool _hasDisposed = false;
};

} // namespace Verrin::Disintegration
