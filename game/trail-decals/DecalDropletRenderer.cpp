/*
 * Keeps a short list of droplets that spawn events fill and physics steps age, move and empty.
 * Positions and normals are stored in the renderer's local space, so droplets follow a moving
 * object; they go to world space only to be tested against colliders. The GPU buffer is made with
 * the first droplet after enabling and released on disable, with _hasInitialized marking the time
 * between. The drawer finds enabled renderers through the shared set and has each one record its
 * own upload.
 */
#include "game/trail-decals/DecalDropletRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/EngineState.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/trail-decals/DecalDropletSpawnEvent.h"
#include "packages/common/physics/PhysicsUtil.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave {

// Droplets are uploaded as raw memory with SizeOf as the stride: two vectors of 12 bytes and two
// floats of 4 make 32. A new field must change both, and the shader's layout with them.
static_assert(sizeof(DecalDropletRenderer::Droplet) == DecalDropletRenderer::Droplet::SizeOf);

namespace {
struct DropletRendererSet {
    std::vector<Engine::Handle<DecalDropletRenderer>> renderers;
};
DropletRendererSet& DropletRenderers() {
    return Engine::EngineState::Get<DropletRendererSet>(Engine::TeardownRank::LiveObjects);
}
bool DropletDirectionIsFinite(Engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;

// A lifetime of 0.1 gives 0.4, so a droplet slows down over its last quarter instead of stopping
// dead.
float DecalDropletRenderer::SpeedFactor(float lifetime) noexcept { return Engine::Mathf::Clamp(lifetime * 4.0f, 0.0f, 1.0f); }

// The colliders are gathered once, so one added to the object later is not used. Null settings
// leave the component's own defaults in place. OnEnable reads none of the fields set here, so it
// may run before them.
DecalDropletRenderer* DecalDropletRenderer::Add(Engine::SceneObject& sceneObject, std::shared_ptr<Settings> settings) {
    auto* droplets = sceneObject.AddComponent<DecalDropletRenderer>();
    if (droplets == nullptr) return nullptr;
    droplets->_renderer = sceneObject.GetComponent<Engine::Renderer>();
    std::vector<Engine::Collider*> colliders;
    sceneObject.GetComponents(colliders);
    droplets->_colliders.assign(colliders.begin(), colliders.end());
    if (settings) droplets->_settings = std::move(settings);
    return droplets;
}

const std::vector<Engine::Handle<DecalDropletRenderer>>& DecalDropletRenderer::Renderers() { return DropletRenderers().renderers; }

// Leaves the shared set alone: a handle left there reads as null, which the drawer skips and the
// next OnDisable of another droplet renderer erases.
DecalDropletRenderer::~DecalDropletRenderer() {
    StopListening();
    if (Engine::ComputeBuffer* buffer = _dropletBuffer.Get()) buffer->Release();
}

void DecalDropletRenderer::OnEnable() {
    auto& set = DropletRenderers().renderers;
    const Engine::Handle<DecalDropletRenderer> self(this);
    if (std::find(set.begin(), set.end(), self) == set.end()) set.push_back(self);
    // The entity is looked up only while none is known and is kept through a disable. _listeningTo
    // records the actual subscription, so enabling twice does not subscribe twice.
    if (_entity.IsNull()) ::Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
    if (!_entity.IsNull() && _listeningTo.IsNull()) {
        _listeningTo = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&DecalDropletRenderer::OnDecalDropletSpawn>(_listeningTo, this, 0);
    }
}

void DecalDropletRenderer::StopListening() {
    if (_listeningTo.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&DecalDropletRenderer::OnDecalDropletSpawn>(_listeningTo, this);
    _listeningTo = ::Verrin::Entities::Entity::Null;
}

void DecalDropletRenderer::OnDisable() {
    auto& set = DropletRenderers().renderers;
    const Engine::Handle<DecalDropletRenderer> self(this);
    std::erase_if(set, [&](const Engine::Handle<DecalDropletRenderer>& h) { return h == self || h.IsNull(); });
    StopListening();
    if (Engine::ComputeBuffer* buffer = _dropletBuffer.Get()) buffer->Release();
    _dropletBuffer = nullptr;
    _droplets.clear();
    // Makes the next spawn create a new buffer; without it UpdateBuffer would find none and upload
    // nothing.
    _hasInitialized = false;
}

void DecalDropletRenderer::OnDecalDropletSpawn(DecalDropletSpawnEvent& spawn) {
    const Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    if (!_hasInitialized) {
        _droplets.clear();
        _droplets.reserve(MaxDroplets);
        _dropletBuffer = new Engine::ComputeBuffer(MaxDroplets, Droplet::SizeOf);
        _hasInitialized = true;
    }
    // New droplets go to the back, so the front one is the oldest. Dropping it before the push
    // keeps the list within the buffer's 16 slots.
    if (_droplets.size() == static_cast<std::size_t>(MaxDroplets)) _droplets.erase(_droplets.begin());
    const Engine::Transform& space = renderer->transform();
    const ::Verrin::Common::Range& lifetime = _settings->LifetimeRange;
    Droplet droplet;
    droplet.Position = space.InverseTransformPoint(spawn.Position);
    droplet.Normal = space.InverseTransformDirection(spawn.Normal);
    // Stored as a share of the longest lifetime: with a range of 1 to 3, a draw of 1.5 becomes
    // 0.5, and as each step takes off dt / 3, the droplet lasts 1.5 s. A maximum of 0 stores 0,
    // and the next physics step removes the droplet.
    droplet.Lifetime = lifetime.max > 0.0f ? Engine::Random::Range(lifetime.min, lifetime.max) / lifetime.max : 0.0f;
    droplet.RandomNumber = Engine::Random::value();
    _droplets.push_back(droplet);
}

void DecalDropletRenderer::UpdateBuffer(Engine::CommandBuffer& commandBuffer) const {
    Engine::ComputeBuffer* buffer = _dropletBuffer.Get();
    if (!_hasInitialized || buffer == nullptr || _droplets.empty()) return;
    commandBuffer.SetBufferData(buffer, std::span<const Droplet>(_droplets));
}

void DecalDropletRenderer::Step(Droplet& droplet, float dt, const Engine::Transform& space) {
    const Settings& s = *_settings;
    const float noiseX = droplet.Lifetime * s.NoiseGravityFrequency;
    // The random number picks the droplet's own row of the noise, so neighbours wander
    // differently; the lifetime moves it along that row.
    const float noise1 = Engine::Mathf::PerlinNoise(noiseX, droplet.RandomNumber * 1000.0f);
    const Engine::Vector3 gravity = space.InverseTransformDirection(Engine::Physics::gravity());
    // Maps noise from about 0 to 1 onto -1 to 1, then to degrees: 0.75 with a multiplier of 8
    // turns gravity by 4 degrees.
    const Engine::Vector3 turned =
        Engine::Quaternion::AngleAxis((2.0f * noise1 - 1.0f) * s.NoisyGravityMultiplier, droplet.Normal) * gravity;
    // The offset of 500 reads a distant row, so speed does not vary in step with direction.
    const float noise2 = Engine::Mathf::PerlinNoise(noiseX, droplet.RandomNumber * 1000.0f + 500.0f);
    const float speed = SpeedFactor(droplet.Lifetime) * s.Speed;
    const Engine::Vector3 step = Engine::Vector3::ProjectOnPlane(turned * (dt * speed * noise2), droplet.Normal);

    const Engine::Vector3 candidate = space.TransformPoint(droplet.Position + step);
    // With no enabled collider left, the droplet simply keeps the moved position.
    Engine::Vector3 nearest = candidate;
    Engine::Vector3 nearestDirection;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const auto& handle : _colliders) {
        const Engine::Collider* collider = handle.Get();
        if (collider == nullptr || !collider->enabled()) continue;
        Engine::Vector3 direction;
        float distance = 0.0f;
        Engine::Vector3 point;
        // Moves out by 95% of the depth, so a probe 0.1 deep moves 0.095 and stays slightly
        // inside, in touch with the surface.
        if (::Verrin::Common::PhysicsUtil::ComputePenetration(candidate, *collider, direction, distance))
            point = candidate + direction * (distance * 0.95f);
        else {
            point = collider->ClosestPoint(candidate);
            direction = Engine::Vector3::zero();
        }
        const float d = (point - candidate).sqrMagnitude();
        // Squared distances are enough for comparing. The direction is stored along with the
        // point, so a nearer closest point replaces an earlier push-out with zero.
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = point;
            nearestDirection = direction;
        }
    }
    droplet.Position = space.InverseTransformPoint(nearest);

    // No push-out (the probe outside every collider) gives no direction: the normal stays.
    const float length2 = nearestDirection.sqrMagnitude();
    // Rejects a direction that is nearly zero, 10 or longer, or not finite, so a bad probe result
    // never reaches the stored normal.
    if (length2 > 1e-12f && length2 < 100.0f && DropletDirectionIsFinite(nearestDirection)) {
        Engine::Vector3 local = space.InverseTransformDirection(nearestDirection);
        // Flipped to the side of the current normal, so the turn is never more than 90 degrees.
        if (Engine::Vector3::Dot(local, droplet.Normal) < 0.0f) local = -local;
        // At the default NormalLerp of 1, a step of 0.02 s turns the normal 2% of the way, which
        // smooths the passage over edges.
        droplet.Normal = Engine::Vector3::Slerp(droplet.Normal, local, dt * s.NormalLerp);
    }
}

void DecalDropletRenderer::FixedUpdate() {
    const Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr || _droplets.empty()) return;
    const float dt = Engine::Time::fixedDeltaTime();
    const float maxLifetime = _settings->LifetimeRange.max;
    const Engine::Transform& space = renderer->transform();
    // Going backwards, an erase shifts only droplets already handled. Testing before the decrement
    // ends the loop at 0 without the unsigned index wrapping.
    for (std::size_t i = _droplets.size(); i-- > 0;) {
        Droplet& droplet = _droplets[i];
        // With no positive maximum, the full 1 is taken off, which removes any droplet at once and
        // avoids dividing by zero.
        droplet.Lifetime -= maxLifetime > 0.0f ? dt / maxLifetime : 1.0f;
        if (droplet.Lifetime <= 0.0f) {
            _droplets.erase(_droplets.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Step(droplet, dt, space);
    }
}

} // namespace Verrin::WildWeave
