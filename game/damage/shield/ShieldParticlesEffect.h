#pragma once
// A sphere of small particles around its object (the player's head) that ripples where a hit lands.
// When enabled it builds the particle directions once, as the vertices of a subdivided icosahedron
// (_icosphereIterations levels, the icosahedron the first: 12, 42, 162, ..., 2562 for 5), in two jobs of
// the engine's job system that it waits for at once, uploads them to a GPU buffer and makes the
// indirect draw arguments. Each frame it then draws one instance of the particle mesh per direction in
// one indirect instanced call, within a box of 2 x _radius around the object, casting and receiving
// shadows and blending light probes, and feeds the material "_Radius", "_Scale", "_Ripples" (three
// ripples: the hit point and the age in seconds, which grows by the frame time) and "_RippleTex" (the
// waveform over 0..1 in 2048 alpha texels, made once when the effect is created).
//
// Disabling releases the buffers (enabling again builds them anew); destroying it destroys the ripple
// texture. A particle mesh or material that is missing is logged when the effect is enabled and nothing
// is drawn; levels outside 1..MaxIcosphereIterations are logged and clamped into it. Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/assets/DrawableMesh.h"

namespace Verrin::WildWeave::Damage {

class ShieldParticlesEffect : public Engine::SceneComponent {
public:
    // The GPU form of the indirect draw's arguments.
    struct DrawArgs {
        static constexpr int SizeOf = 20;

        uint32_t IndexCountPerInstance = 0;
        uint32_t InstanceCount = 0;
        uint32_t StartIndexLocation = 0;
        uint32_t BaseVertexLocation = 0;
        uint32_t StartInstanceLocation = 0;
    };

    static constexpr int RippleTextureWidth = 2048;
    static constexpr int RippleCount = 3;
    // A finished ripple's age.
    static constexpr float FinishedRippleAge = 1000.0f;
    // Past this the hundredth-of-a-unit keys of the vertices no longer tell neighbours apart.
    static constexpr int32_t MaxIcosphereIterations = 7;

    struct IcosphereCapacities {
        int32_t Vertices = 0;
        int32_t Triangles = 0;
    };
    // Vertices 10 x 4^(N-1) + 2; triangles 20 x (1 + 4 + ... + 4^(N-1)) (every level's are kept).
    static IcosphereCapacities Capacities(int32_t iterations);
    // Builds the directions of an icosphere of `iterations` levels (1..MaxIcosphereIterations, else
    // ArgumentOutOfRangeException) in the two jobs, waits for them and puts the unit vectors into
    // `directions` (resized to their number). The jobs' arrays and map live only inside the call.
    static void CreateIcosphere(int32_t iterations, std::vector<Engine::Vector3>& directions);

    // The waveform's default keys: a sharp crest that rings down to 0.5.
    static Engine::AnimationCurve DefaultRippleWaveform();

    ShieldParticlesEffect();
    // A copy is a fresh effect: the editor data, nothing built.
    ShieldParticlesEffect(const ShieldParticlesEffect& other);

    // Editor data, set before the effect is enabled (the waveform before it is created).
    void SetIcosphereIterations(int32_t iterations) noexcept { _icosphereIterations = iterations; }
    void SetRadius(float radius) noexcept { _radius = radius; }
    void SetScale(float scale) noexcept { _scale = scale; }
    void SetParticleMesh(Common::DrawableMesh mesh) { _particleMesh = mesh; }
    void SetRippleWaveform(Engine::AnimationCurve waveform) { _rippleWaveform = std::move(waveform); }

    // Ripple slot 0 restarts at the hit point, age 0; the force does not change the ripple and slots 1
    // and 2 are never restarted.
    void OnShieldHit(Engine::Vector3 hitPoint, float force);

    bool IsCreated() const noexcept { return _isCreated; }
    const std::array<Engine::Vector4, RippleCount>& Ripples() const noexcept { return _ripplesArray; }
    Engine::Texture2D* RippleTexture() const { return _rippleTexture.Get(); }
    Engine::ComputeBuffer* ParticleDirectionsBuffer() const { return _particleDirectionsBuffer.Get(); }
    Engine::ComputeBuffer* DrawArgsBuffer() const { return _drawArgsBuffer.Get(); }
    const Engine::MaterialPropertyBlock& PropertyBlock() const noexcept { return _propertyBlock; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReleaseBuffers();

    int32_t _icosphereIterations = 5;
    float _radius = 1.0f;
    float _scale = 1.0f;
    Common::DrawableMesh _particleMesh;
    Engine::AnimationCurve _rippleWaveform;

    Engine::Handle<Engine::ComputeBuffer> _particleDirectionsBuffer;
    // Released with the others; nothing fills it.
    Engine::Handle<Engine::ComputeBuffer> _particleHeightsBuffer;
    Engine::Handle<Engine::ComputeBuffer> _drawArgsBuffer;
    std::array<DrawArgs, 1> _drawArgs{};
    Engine::MaterialPropertyBlock _propertyBlock;
    bool _isCreated = false;
    Engine::Handle<Engine::Texture2D> _rippleTexture;
    std::array<Engine::Vector4, RippleCount> _ripplesArray{};
};

static_assert(sizeof(ShieldParticlesEffect::DrawArgs) == ShieldParticlesEffect::DrawArgs::SizeOf);

} // namespace Verrin::WildWeave::Damage
