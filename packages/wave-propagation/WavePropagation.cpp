/*
 * Runs a water surface simulated in two custom render textures, paced by the renders of its depth
 * collision camera. After each render of that camera it decides whether an update is due; an
 * update tells the listeners, refreshes the collision texture, records the queued forces into a
 * command buffer and then steps the waves. Enabling starts a delayed reset of both textures, and
 * until that has run, forces are ignored and no update happens. The command buffer lives from
 * Awake to OnDestroy, while the forces texture is made and destroyed with each enable and disable.
 */
#include "packages/wave-propagation/WavePropagation.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/wave-propagation/WavePropagationAudio.h"

namespace Verrin::WavePropagation {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace {
const Engine::ShaderPropertyId& AppliedForceId() {
    static const Engine::ShaderPropertyId id("_AppliedForce");
    return id;
}
const Engine::ShaderPropertyId& ForcesTexId() {
    static const Engine::ShaderPropertyId id("_ForcesTex");
    return id;
}
const Engine::Color kClearForces{0.0f, 0.0f, 0.0f, 1.0f};
} // namespace

// DrawForces refills this vector with at most that many entries, and clear() keeps the capacity,
// so it does not allocate while running.
WavePropagation::WavePropagation() { _appliedForceVectors.reserve(_CONST_maxAppliedForces); }

// A copy keeps the editor data; its run-time state, texture and buffer are its own.
WavePropagation::WavePropagation(const WavePropagation& other)
    : SceneComponent(other),
      _audio(other._audio),
      _updateTime(other._updateTime),
      _REF_waveCollisionTexture(other._REF_waveCollisionTexture),
      _REF_wavePropagationTexture(other._REF_wavePropagationTexture),
      _REF_depthCollisionCamera(other._REF_depthCollisionCamera),
      _REF_depthOnlyShader(other._REF_depthOnlyShader),
      _REF_localSurfaceTransform(other._REF_localSurfaceTransform),
      _delayInitializeTime(other._delayInitializeTime),
      _quadMesh(other._quadMesh),
      _applyForceMaterial(other._applyForceMaterial),
      _splashVelocityRange(other._splashVelocityRange) {
    _appliedForceVectors.reserve(_CONST_maxAppliedForces);
}

void WavePropagation::SetReferences(Engine::CustomRenderTexture* collision, Engine::CustomRenderTexture* propagation,
                                    Engine::Camera* depthCamera, Engine::Transform* surface, Engine::Mesh* quad,
                                    Engine::Material* force) {
    _REF_waveCollisionTexture = Engine::Handle<Engine::CustomRenderTexture>(collision);
    _REF_wavePropagationTexture = Engine::Handle<Engine::CustomRenderTexture>(propagation);
    _REF_depthCollisionCamera = Engine::Handle<Engine::Camera>(depthCamera);
    _REF_localSurfaceTransform = Engine::Handle<Engine::Transform>(surface);
    _quadMesh = Engine::Handle<Engine::Mesh>(quad);
    _applyForceMaterial = Engine::Handle<Engine::Material>(force);
}

void WavePropagation::SetAudio(WavePropagationAudio* audio) { _audio = Engine::Handle<WavePropagationAudio>(audio); }

void WavePropagation::Awake() {
    // Remembered so that DrawForces can switch back to the camera's own target after drawing into
    // the forces texture.
    if (Engine::Camera* camera = _REF_depthCollisionCamera.Get())
        _depthTargetTexture = Engine::Handle<Engine::RenderTexture>(camera->targetTexture());
    _applyForcesCommandBuffer =
        Engine::Handle<Engine::CommandBuffer>(new Engine::CommandBuffer("Wave Propagation - Applied Forces Pass"));
}

Engine::Delegate<void(Engine::Camera&)> WavePropagation::PostRenderHandler() {
    return Engine::Delegate<void(Engine::Camera&)>::From<&WavePropagation::OnCameraPostRender>(this);
}

void WavePropagation::OnEnable() {
    StartRoutine(DelayedInitialize());
    if (Engine::Camera* camera = _REF_depthCollisionCamera.Get()) {
        if (!_REF_depthOnlyShader.empty()) camera->SetReplacementShader(_REF_depthOnlyShader, "");
        camera->SetEnabled(true);
    }
    // This event fires for every camera, so the handler has to pick out its own.
    Engine::Camera::onPostRender().Add(PostRenderHandler());
    if (Engine::CustomRenderTexture* propagation = _REF_wavePropagationTexture.Get()) {
        // The forces texture takes its size and other settings from the propagation texture but
        // keeps a single half-float channel, since a force is one signed number per texel.
        Engine::RenderTextureDescriptor descriptor = propagation->descriptor();
        descriptor.colorFormat = Engine::RenderTextureFormat::RHalf;
        auto* forces = new Engine::RenderTexture(descriptor);
        forces->SetName("AppliedForces");
        _appliedForcesTexture = Engine::Handle<Engine::RenderTexture>(forces);
        Engine::Shader::SetGlobalTexture(ForcesTexId(), forces);
    }
    Engine::Camera* camera = _REF_depthCollisionCamera.Get();
    Engine::CommandBuffer* buffer = _applyForcesCommandBuffer.Get();
    if (camera != nullptr && buffer != nullptr) camera->AddCommandBuffer(Engine::CameraEvent::AfterEverything, buffer);
}

void WavePropagation::OnDisable() {
    _initialized = false;
    Engine::Camera* camera = _REF_depthCollisionCamera.Get();
    if (camera != nullptr) {
        camera->ResetReplacementShader();
        camera->SetEnabled(false);
    }
    Engine::Camera::onPostRender().Remove(PostRenderHandler());
    if (Engine::RenderTexture* forces = _appliedForcesTexture.Get()) {
        forces->Release();
        Engine::Object::Destroy(forces);
    }
    // With the handle empty, DrawForces returns early and records nothing against the destroyed
    // texture.
    _appliedForcesTexture = {};
    Engine::CommandBuffer* buffer = _applyForcesCommandBuffer.Get();
    if (camera != nullptr && buffer != nullptr) camera->RemoveCommandBuffer(Engine::CameraEvent::AfterEverything, buffer);
}

void WavePropagation::OnDestroy() {
    if (Engine::CommandBuffer* buffer = _applyForcesCommandBuffer.Get()) buffer->Release();
    _applyForcesCommandBuffer = {};
}

// Plays a splash for a solid body falling in, but only while the audio component is disabled.
// Triggers, colliders without a rigid body, entries too soon after the last splash and bodies
// slower than the range's minimum are ignored. The delay is shared by all bodies.
void WavePropagation::OnTriggerEnter(Engine::Collider& other) {
    if (other.isTrigger()) return;
    Engine::RigidBody* body = other.attachedRigidbody();
    WavePropagationAudio* audio = _audio.Get();
    if (body == nullptr || audio == nullptr || audio->enabled()) return;
    const float now = Common::VerrinTime::time();
    if (now - _lastSplashTime < _CONST_minSplashDelay) return;
    const float speed = body->velocity().magnitude();
    if (speed < _splashVelocityRange.min) return;
    // Set only once a splash is certain, so a body that is too slow does not hold back the next
    // one.
    _lastSplashTime = now;
    // With a range of 1 to 5, a speed of 3 gives (3 - 1) / (5 - 1) = 0.5.
    audio->PlaySplashSound(Common::InverseLerp(_splashVelocityRange, speed));
}

Engine::Routine WavePropagation::DelayedInitialize() {
    co_yield Common::VerrinTime::WaitForSecondsRealtime(_delayInitializeTime);
    // The frame is noted so that OnCameraPostRender skips it: an update in this frame would clear
    // the zones that Reset has just set.
    _initializing = Engine::Time::frameCount();
    Reset();
    _initialized = true;
}

// Runs one chosen shader pass over the whole texture: the zone is centred at 0.5 with size 1 in
// normalized coordinates. The swap makes the result the side that later steps read.
void WavePropagation::InitializeTexture(Engine::CustomRenderTexture* texture, int32_t pass) {
    if (texture == nullptr) return;
    Engine::CustomRenderTextureUpdateZone zone;
    zone.updateZoneCenter = {0.5f, 0.5f, 0.0f};
    zone.updateZoneSize = {1.0f, 1.0f, 0.0f};
    zone.rotation = 0.0f;
    zone.passIndex = pass;
    zone.needSwap = true;
    texture->SetUpdateZones(std::span<const Engine::CustomRenderTextureUpdateZone>(&zone, 1));
    texture->Update(1);
}

void WavePropagation::Reset() {
    InitializeTexture(_REF_waveCollisionTexture.Get(), 1);
    InitializeTexture(_REF_wavePropagationTexture.Get(), 2);
}

// Queues the force for the next update only, since RunUpdate empties the queue. Forces sent before
// initialization are dropped, not kept for later.
void WavePropagation::ApplyForce(Vector2 position, float magnitude, float radius, float startFadeRadius) {
    if (!_initialized) return;
    _appliedForces.push_back({position, magnitude, radius, startFadeRadius});
}

// The surface spans -0.5 to 0.5 in its own space, so local (0.25, -0.5) becomes (0.75, 0). Depth
// is ignored, and points beyond the edge come out below 0 or above 1, as nothing clamps them.
// Without a surface transform the world position is taken as local.
Vector2 WavePropagation::WorldToSurfacePosition(Vector3 worldPos) const {
    const Engine::Transform* surface = _REF_localSurfaceTransform.Get();
    const Vector3 local = surface != nullptr ? surface->InverseTransformPoint(worldPos) : worldPos;
    return {local.x + 0.5f, local.y + 0.5f};
}

void WavePropagation::OnCameraPostRender(Engine::Camera& camera) {
    if (&camera != _REF_depthCollisionCamera.Get()) return;
    if (!_initialized || Engine::Time::frameCount() == _initializing) return;
    // In this mode _timeSinceUpdate is never advanced, so listeners are told 0 seconds.
    if (_updateTime <= 0.0f) {
        RunUpdate(1);
        return;
    }
    _timeSinceUpdate += Engine::Time::deltaTime();
    if (_timeSinceUpdate < _updateTime) return;
    // With an update time of 0.02 s and 0.05 s elapsed this gives 2 steps. The cap keeps a long
    // frame from asking for a burst of steps.
    const auto intervals = static_cast<int32_t>(std::floor(_timeSinceUpdate / _updateTime));
    RunUpdate(std::min(intervals, _CONST_maxUpdateCount));
}

// The order matters: listeners run first so that their forces are drawn in this update, the
// collision texture is requested before the propagation step, and the queue is emptied last.
void WavePropagation::RunUpdate(int32_t steps) {
    Engine::CustomRenderTexture* collision = _REF_waveCollisionTexture.Get();
    Engine::CustomRenderTexture* propagation = _REF_wavePropagationTexture.Get();
    // Drops the zones left by InitializeTexture, which would otherwise keep running the
    // initialization pass.
    if (collision != nullptr) collision->ClearUpdateZones();
    if (propagation != nullptr) propagation->ClearUpdateZones();
    {
        Engine::BusyScope busy(this);
        UpdateEvent.Invoke(*this, _timeSinceUpdate);
    }
    if (collision != nullptr) collision->Update(1);
    DrawForces();
    if (propagation != nullptr) propagation->Update(std::max(steps, 1));
    // Restarts from zero, so the part beyond whole intervals is not carried over: of 0.05 s at
    // 0.02 s per step, 0.01 s is dropped.
    _timeSinceUpdate = 0.0f;
    _appliedForces.clear();
}

void WavePropagation::DrawForces() {
    Engine::CommandBuffer* buffer = _applyForcesCommandBuffer.Get();
    Engine::RenderTexture* forces = _appliedForcesTexture.Get();
    Engine::Camera* camera = _REF_depthCollisionCamera.Get();
    if (buffer == nullptr || forces == nullptr || camera == nullptr) return;
    // The buffer stays attached to the camera and replays what it holds. The first update without
    // forces therefore has to replace the old draw with a clear, or the last forces would go on
    // being applied; further idle updates can leave it as it is.
    if (_appliedForces.empty()) {
        if (_hasCleared) return;
        buffer->Clear();
        buffer->SetRenderTarget(forces);
        buffer->ClearRenderTarget(true, true, kClearForces);
        buffer->SetRenderTarget(_depthTargetTexture.Get());
        _hasCleared = true;
        return;
    }
    _hasCleared = false;
    // Forces beyond the limit are not postponed: the oldest ones are drawn and RunUpdate then
    // discards the whole queue.
    const std::size_t count = std::min(_appliedForces.size(), static_cast<std::size_t>(_CONST_maxAppliedForces));
    const Engine::Matrix4x4 cameraToWorld = camera->transform().localToWorldMatrix();
    _appliedForceVectors.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const AppliedForce& force = _appliedForces[i];
        // Places each quad in front of the camera: position (0.5, 0.5) lies on its axis and (1,
        // 0.5) half a unit to the side, both 0.2 along its z axis. The radius scales the quad.
        _applyForcesMatrices[i] = cameraToWorld * Engine::Matrix4x4::TRS({force.Position.x - 0.5f, force.Position.y - 0.5f, 0.2f},
                                                                        Engine::Quaternion::identity(), Vector3::one() * force.Radius);
        // Entry i belongs to matrix i, because instancing pairs them by index; both arrays must be
        // filled in the same order.
        _appliedForceVectors.emplace_back(force.Magnitude, force.StartFadeRadius, 0.0f, 0.0f);
    }
    _forceProperties.SetVectorArray(AppliedForceId(), _appliedForceVectors);
    buffer->Clear();
    buffer->SetRenderTarget(forces);
    buffer->ClearRenderTarget(true, true, kClearForces);
    Engine::Mesh* quad = _quadMesh.Get();
    Engine::Material* material = _applyForceMaterial.Get();
    if (quad != nullptr && material != nullptr)
        buffer->DrawMeshInstanced(quad, 0, material, 0,
                                  std::span<const Engine::Matrix4x4>(_applyForcesMatrices.data(), count), &_forceProperties);
    buffer->SetRenderTarget(_depthTargetTexture.Get());
}

} // namespace Verrin::WavePropagation
