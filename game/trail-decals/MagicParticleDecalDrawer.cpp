/*
 * Collects particle hits during a frame and paints them into decal textures at its end, then fades
 * those textures. The hit listener files particles per renderer in a map of pooled lists, with a
 * second list keeping the order of first hits. LateUpdate records a draw for each usable entry,
 * empties both, and adds fade blits when enough time is owed. Everything goes into one command
 * buffer that, like the particle buffer, is made in OnEnable and released in OnDisable.
 */
#include "game/trail-decals/MagicParticleDecalDrawer.h"

#include <algorithm>
#include <span>

#include "engine/camera/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/trail-decals/DecalTextureSpace.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/texture-decals/TextureDecalManager.h"
#include "packages/texture-decals/TextureDecalReceiver.h"

namespace Verrin::WildWeave {

// The buffer's stride is the hand-written 24, two vectors of 12 bytes, so a field added to
// Particle without changing it must stop the build.
static_assert(sizeof(MagicParticleDecalDrawer::Particle) == MagicParticleDecalDrawer::Particle::SizeOf);

namespace {
struct ParticleDecalIds {
    Engine::ShaderPropertyId particlesBuffer{"_ParticlesBuffer"};
    Engine::ShaderPropertyId particleCount{"_ParticleCount"};
    Engine::ShaderPropertyId deltaTime{"_DeltaTime"};
};
const ParticleDecalIds& ParticleIds() {
    // Built on the first call, so the names are not looked up during static initialisation.
    static const ParticleDecalIds ids;
    return ids;
}
} // namespace

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::TextureDecals::TextureDecalManager;
using ::Verrin::TextureDecals::TextureDecalReceiver;

// OnDisable drops the subscription, which was made with a pointer to this object; after an earlier
// disable it finds the flag false and the handles null.
MagicParticleDecalDrawer::~MagicParticleDecalDrawer() { OnDisable(); }

void MagicParticleDecalDrawer::OnEnable() {
    if (_commandBuffer.IsNull()) _commandBuffer = new Engine::CommandBuffer("Magic Particle Decal Drawer");
    if (_particleBuffer.IsNull()) _particleBuffer = new Engine::ComputeBuffer(MaxParticles, Particle::SizeOf);
    if (!_listening) {
        _listening = true;
        EntityEvents::SubscribeTo<&MagicParticleDecalDrawer::OnMagicParticleHitEntity>(this, 0);
    }
}

void MagicParticleDecalDrawer::OnDisable() {
    if (_listening) {
        _listening = false;
        EntityEvents::UnsubscribeFrom<&MagicParticleDecalDrawer::OnMagicParticleHitEntity>(this);
    }
    _renderersToDraw.clear();
    _drawOrder.clear();
    if (Engine::CommandBuffer* buffer = _commandBuffer.Get()) buffer->Release();
    if (Engine::ComputeBuffer* buffer = _particleBuffer.Get()) buffer->Release();
    _commandBuffer = nullptr;
    _particleBuffer = nullptr;
}

void MagicParticleDecalDrawer::OnMagicParticleHitEntity(::WildWeave::MagicParticleHitEntityEvent& hit, Entity target) {
    const ::Verrin::TextureDecals::TextureDecalSO* decalSO = _decalSO.Get();
    // Leaving before EnsureRendererHasMaterial means a hit with the layer off gives no renderer a
    // decal material or texture.
    if (decalSO == nullptr || !TextureDecalManager::IsEnabled()) return;
    ::Verrin::Entities::Components::RenderersComponent::RendererList renderers;
    if (!::Verrin::Entities::Components::TryGetRenderers(target, renderers)) return;
    for (const auto& handle : renderers) {
        Engine::Renderer* renderer = handle.Get();
        TextureDecalReceiver* receiver = nullptr;
        if (renderer == nullptr || !TextureDecalManager::TryGetDecalReceiver(*renderer, receiver)) continue;
        Engine::RenderTexture* texture = receiver->EnsureRendererHasMaterial(*renderer, *decalSO);
        // Keyed by renderer identity, so several hits on one renderer in a frame share one entry
        // and later cost one upload and one draw.
        auto [it, added] = _renderersToDraw.try_emplace(handle.IdentityKey());
        if (added) {
            ParticleList* list = nullptr;
            it->second.Particles = ListPool::Get(list);
            list->reserve(32);
            it->second.Renderer = handle;
            it->second.Texture = texture;
            _drawOrder.push_back(handle.IdentityKey());
        }
        ParticleList& particles = *it->second.Particles.get();
        // The buffer holds 128: the oldest hit of this frame makes room for the newest.
        if (particles.size() == static_cast<std::size_t>(MaxParticles)) particles.erase(particles.begin());
        particles.push_back(Particle{hit.Point, hit.Normal});
    }
}

void MagicParticleDecalDrawer::LateUpdate() {
    Engine::CommandBuffer* commands = _commandBuffer.Get();
    Engine::ComputeBuffer* particleBuffer = _particleBuffer.Get();
    const ::Verrin::TextureDecals::TextureDecalSO* decalSO = _decalSO.Get();
    if (commands == nullptr || particleBuffer == nullptr) return;
    const ParticleDecalIds& ids = ParticleIds();
    const bool layerOn = TextureDecalManager::IsEnabled();

    Engine::Material* particleMaterial = _particleDecalMaterial.Get();
    if (layerOn && !_renderersToDraw.empty() && particleMaterial != nullptr) {
        SetDecalTextureSpace(*commands);
        commands->SetGlobalBuffer(ids.particlesBuffer, particleBuffer);
        // Walking the key list gives the order of first hits, which the unordered map does not
        // keep. Both containers are filled and cleared together, so at() finds each key.
        for (uint64_t key : _drawOrder) {
            Waiting& waiting = _renderersToDraw.at(key);
            Engine::Renderer* renderer = waiting.Renderer.Get();
            Engine::RenderTexture* texture = waiting.Texture.Get();
            const ParticleList& particles = *waiting.Particles.get();
            // The renderer or texture may be gone since the hit, hence the check on the handles.
            if (renderer == nullptr || texture == nullptr || particles.empty()) continue;
            // One buffer serves all renderers, so upload, count and target are recorded before
            // each draw, which then sees its own particles.
            commands->SetBufferData(particleBuffer, std::span<const Particle>(particles));
            commands->SetGlobalInt(ids.particleCount, static_cast<int32_t>(particles.size()));
            commands->SetRenderTarget(texture);
            commands->DrawRenderer(renderer, particleMaterial, 0, -1);
        }
    }
    _renderersToDraw.clear(); // the lists go back to the pool
    _drawOrder.clear();

    if (!layerOn || decalSO == nullptr || TextureDecalManager::DecalTextureCount(*decalSO) == 0) {
        _fadeDeltaTime = 0.0f;
    } else {
        // Worked through with frames of 0.02 s: 0.02 is not above 0.03, 0.04 is, so the textures
        // are blitted with 0.04 and 0.01 stays owed. At most one interval is paid a frame.
        _fadeDeltaTime += Engine::Time::deltaTime();
        Engine::Material* fadeMaterial = _fadeMaterial.Get();
        if (_fadeDeltaTime > FadeInterval) {
            if (fadeMaterial != nullptr) {
                for (Engine::RenderTexture* texture : TextureDecalManager::GetDecalTextures(*decalSO)) {
                    commands->SetGlobalFloat(ids.deltaTime, _fadeDeltaTime);
                    commands->BlitFullscreen(nullptr, texture, fadeMaterial, 0);
                }
            }
            _fadeDeltaTime -= FadeInterval;
        }
    }

    if (commands->sizeInCommands() > 0) Engine::Graphics::ExecuteCommandBuffer(*commands);
    commands->Clear();
}

} // namespace Verrin::WildWeave
