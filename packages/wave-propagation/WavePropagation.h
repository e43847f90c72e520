#pragma once
// A small rippling water surface. Its height field lives on the graphics processor in two custom render
// textures (collisions and propagation) whose shaders are content; objects dipping in are seen by an
// orthographic depth camera under the surface, and point forces are drawn as instanced quads into a
// force texture ("_ForcesTex") that the propagation shader reads.
//
// Enabling starts a delayed initialisation (`_delayInitializeTime` seconds of pause-corrected real
// time; forces asked for before it are dropped), puts the depth-only replacement shader on the collision
// camera and enables it, listens for the end of every camera's render, makes the force texture (the
// propagation texture's description, 16-bit float single channel) and attaches the force pass's command
// buffer to the collision camera after everything else. Disabling undoes each step.
//
// Updates follow the collision camera's renders (other cameras are ignored, and so is the frame in which
// initialisation ran). With `_updateTime` 0 each render makes one update of one step and listeners are
// told 0 seconds; otherwise frame time accrues and each whole interval reached gives one update of
// floor(accrued / interval) steps, at most 4, the remainder dropped. An update clears both textures'
// zones, raises UpdateEvent (listeners add this update's forces), updates the collision texture once,
// draws the first 64 queued forces (the rest are dropped with the queue) and updates the propagation
// texture once per step.
//
// Splashes heard without the water sound: while the surface's sound (`_audio`) is switched off, a
// non-trigger collider with a rigid body entering the surface's trigger at a speed of at least the bottom
// of `_splashVelocityRange` plays the sound's splash, louder up the range, at most one per 0.25 s of game
// time. Main thread.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Collider.h"
#include "engine/render/CustomRenderTexture.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/math/Range.h"
#include "packages/wave-propagation/AppliedForce.h"

namespace Verrin::WavePropagation {

class WavePropagationAudio;

class WavePropagation : public Engine::SceneComponent {
public:
    static constexpr int32_t _CONST_maxUpdateCount = 4;
    static constexpr int32_t _CONST_maxAppliedForces = 64;
    static constexpr float _CONST_minSplashDelay = 0.25f;

    WavePropagation();
    WavePropagation(const WavePropagation& other);

    // Raised at each update before the forces are drawn, with the seconds since the last update.
    Engine::CallbackList<void(WavePropagation&, float)> UpdateEvent;

    float UpdateTime() const noexcept { return _updateTime; }
    bool initialized() const noexcept { return _initialized; }
    // Queues a force (surface coordinates) for the next update; dropped before initialisation.
    void ApplyForce(Engine::Vector2 position, float magnitude, float radius, float startFadeRadius);
    // The world point in the surface transform's space, X and Y each plus 0.5.
    Engine::Vector2 WorldToSurfacePosition(Engine::Vector3 worldPos) const;
    // Flat, still water: both textures initialised again.
    void Reset();

    const std::vector<AppliedForce>& appliedForces() const noexcept { return _appliedForces; }
    Engine::RenderTexture* appliedForcesTexture() const { return _appliedForcesTexture.Get(); }
    Engine::CommandBuffer* applyForcesCommandBuffer() const { return _applyForcesCommandBuffer.Get(); }

    // Editor data.
    void SetReferences(Engine::CustomRenderTexture* collision, Engine::CustomRenderTexture* propagation,
                       Engine::Camera* depthCamera, Engine::Transform* surface, Engine::Mesh* quad, Engine::Material* force);
    void SetUpdateTime(float seconds) noexcept { _updateTime = seconds; }
    void SetDelayInitializeTime(float seconds) noexcept { _delayInitializeTime = seconds; }
    void SetAudio(WavePropagationAudio* audio);
    void SetSplashVelocityRange(Common::Range range) noexcept { _splashVelocityRange = range; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    friend void RegisterWavePropagationFieldTables();
    Engine::Routine DelayedInitialize();
    void OnCameraPostRender(Engine::Camera& camera);
    void RunUpdate(int32_t steps);
    void DrawForces();
    static void InitializeTexture(Engine::CustomRenderTexture* texture, int32_t pass);
    Engine::Delegate<void(Engine::Camera&)> PostRenderHandler();

    Engine::Handle<WavePropagationAudio> _audio;
    float _updateTime = 0.0f;
    Engine::Handle<Engine::CustomRenderTexture> _REF_waveCollisionTexture;
    Engine::Handle<Engine::CustomRenderTexture> _REF_wavePropagationTexture;
    Engine::Handle<Engine::Camera> _REF_depthCollisionCamera;
    std::string _REF_depthOnlyShader;
    Engine::Handle<Engine::Transform> _REF_localSurfaceTransform;
    float _delayInitializeTime = 0.2f;
    Engine::Handle<Engine::Mesh> _quadMesh;
    Engine::Handle<Engine::Material> _applyForceMaterial;
    Common::Range _splashVelocityRange;

    std::vector<AppliedForce> _appliedForces;
    std::array<Engine::Matrix4x4, _CONST_maxAppliedForces> _applyForcesMatrices{};
    std::vector<Engine::Vector4> _appliedForceVectors;
    Engine::MaterialPropertyBlock _forceProperties;
    float _timeSinceUpdate = 0.0f;
    bool _initialized = false;
    int32_t _initializing = -1;
    Engine::Handle<Engine::RenderTexture> _appliedForcesTexture;
    Engine::Handle<Engine::CommandBuffer> _applyForcesCommandBuffer;
    Engine::Handle<Engine::RenderTexture> _depthTargetTexture;
    bool _hasCleared = false;
    // No splash yet: the first one is never held back.
    float _lastSplashTime = -std::numeric_limits<float>::infinity();
};

} // namespace Verrin::WavePropagation
