#pragma once
// Glowing droplets on one renderer's surface: beads that run down under noisy gravity until they dry
// up. Up to 16 per renderer (a 17th drops the oldest), kept in the renderer's local space and uploaded
// to a 16-slot buffer for DecalDropletDrawer to paint.
//
// While enabled it is in the class-wide set (Renderers) and takes DecalDropletSpawnEvent on its entity
// (the entity of its object or a parent; order 0). A droplet starts with a lifetime of a random part of
// LifetimeRange over its maximum and a random number. Each physics step, last to first, a droplet
// ages by the step over LifetimeRange's maximum and goes at 0; it moves along gravity (in local space)
// turned about its normal by Perlin noise, scaled by a second noise and by a speed factor that is full
// while its lifetime is at least 0.25 and falls linearly to 0, projected on its surface; it is then put
// back on the nearest of the object's colliders (pushed out of one it went into, else its closest
// point) and its normal turns towards that collider's push-out direction. Disabling releases the buffer
// and forgets the droplets. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera/CommandBuffer.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave {

struct DecalDropletSpawnEvent;

class DecalDropletRenderer : public Engine::SceneComponent {
public:
    static constexpr int MaxDroplets = 16;

    struct Droplet {
        Engine::Vector3 Position;
        Engine::Vector3 Normal;
        float Lifetime = 1.0f; // 1 fresh, 0 gone
        float RandomNumber = 0.0f;
        static constexpr int SizeOf = 32;
    };

    struct Settings {
        float Speed = 1.0f;
        float NormalLerp = 1.0f;
        ::Verrin::Common::Range LifetimeRange{1.0f, 3.0f};
        float NoisyGravityMultiplier = 8.0f; // degrees
        float NoiseGravityFrequency = 10.0f;
    };

    // The speed factor of a droplet at this lifetime: 1 from 0.25 up, falling linearly to 0 at 0.
    static float SpeedFactor(float lifetime) noexcept;

    // Adds a droplet renderer to the object with its first renderer and all its colliders, sharing the
    // settings.
    static DecalDropletRenderer* Add(Engine::SceneObject& sceneObject, std::shared_ptr<Settings> settings);
    // Every enabled droplet renderer.
    static const std::vector<Engine::Handle<DecalDropletRenderer>>& Renderers();

    ~DecalDropletRenderer() override;

    Engine::Renderer* Renderer() const noexcept { return _renderer.Get(); }
    Engine::ComputeBuffer* DropletBuffer() const noexcept { return _dropletBuffer.Get(); }
    int DropletCount() const noexcept { return static_cast<int>(_droplets.size()); }
    const std::vector<Droplet>& Droplets() const noexcept { return _droplets; }
    const Settings& settings() const noexcept { return *_settings; }

    // Records an upload of the droplets into the buffer; nothing before the first droplet.
    void UpdateBuffer(Engine::CommandBuffer& commandBuffer) const;
    // The spawn event's work (what the listener calls).
    void OnDecalDropletSpawn(DecalDropletSpawnEvent& spawn);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Step(Droplet& droplet, float dt, const Engine::Transform& space);
    void StopListening();

    Engine::Handle<Engine::Renderer> _renderer;
    std::vector<Engine::Handle<Engine::Collider>> _colliders;
    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _listeningTo;
    std::shared_ptr<Settings> _settings = std::make_shared<Settings>();
    std::vector<Droplet> _droplets;
    Engine::Handle<Engine::ComputeBuffer> _dropletBuffer;
    bool _hasInitialized = false;
};

} // namespace Verrin::WildWeave
