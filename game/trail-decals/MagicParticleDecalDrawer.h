#pragma once
// Marks where magic particles hit, in the decal textures of the renderers they hit, and fades every
// texture of its decal kind over time.
//
// Each MagicParticleHitEntityEvent (any source, order 0, while enabled) on an entity with renderers
// adds a particle (point and normal, world space) to each of its renderers that has a decal receiver;
// the renderer gets the kind's material and texture on first use. At the end of the frame (LateUpdate)
// each waiting renderer is drawn once in its texture space with the particle material, its particles
// uploaded to the 128-slot buffer "_ParticlesBuffer" with "_ParticleCount". More than 128 hits on one
// renderer in one frame keep the newest 128. Once more than 0.03 s of fading is owed, every texture of
// the kind is blitted through the fade material with "_DeltaTime" set to the time owed, and 0.03 s is
// paid (the rest carries over); with no texture of the kind nothing is owed. Nothing is recorded while
// the decal layer is off. All of a frame goes in one command buffer, run at once. Main thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/camera/CommandBuffer.h"
#include "engine/core/CollectionPool.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/texture-decals/TextureDecalSO.h"

namespace WildWeave {
struct MagicParticleHitEntityEvent;
}

namespace Verrin::WildWeave {

class MagicParticleDecalDrawer : public Engine::SceneComponent {
public:
    static constexpr int MaxParticles = 128;
    static constexpr float FadeInterval = 0.03f;

    struct Particle {
        Engine::Vector3 Position;
        Engine::Vector3 Normal;
        static constexpr int SizeOf = 24;
    };

    ~MagicParticleDecalDrawer() override;

    // Editor data.
    void SetDecal(::Verrin::TextureDecals::TextureDecalSO* decalSO, Engine::Material* particleDecalMaterial,
                  Engine::Material* fadeMaterial) noexcept {
        _decalSO = decalSO;
        _particleDecalMaterial = particleDecalMaterial;
        _fadeMaterial = fadeMaterial;
    }
    ::Verrin::TextureDecals::TextureDecalSO* DecalSO() const noexcept { return _decalSO.Get(); }
    Engine::ComputeBuffer* ParticleBuffer() const noexcept { return _particleBuffer.Get(); }
    float FadeDeltaTime() const noexcept { return _fadeDeltaTime; }

    // The hit of a magic particle on `target` (what the event listener calls).
    void OnMagicParticleHitEntity(::WildWeave::MagicParticleHitEntityEvent& hit, ::Verrin::Entities::Entity target);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend void RegisterTrailDecalFieldTables(); // the stored fields' table
    using ParticleList = std::vector<Particle>;
    using ListPool = Engine::CollectionPool<ParticleList>;
    struct Waiting {
        Engine::Handle<Engine::Renderer> Renderer;
        Engine::Handle<Engine::RenderTexture> Texture;
        ListPool::Scoped Particles;
    };

    Engine::Handle<::Verrin::TextureDecals::TextureDecalSO> _decalSO;
    Engine::Handle<Engine::Material> _particleDecalMaterial;
    Engine::Handle<Engine::Material> _fadeMaterial;
    Engine::Handle<Engine::ComputeBuffer> _particleBuffer;
    Engine::Handle<Engine::CommandBuffer> _commandBuffer;
    std::unordered_map<uint64_t, Waiting> _renderersToDraw; // by renderer identity
    std::vector<uint64_t> _drawOrder;                       // the map's keys in the order first hit
    float _fadeDeltaTime = 0.0f;
    bool _listening = false;
};

} // namespace Verrin::WildWeave
