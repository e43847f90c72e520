#pragma once
// The drop shadow of an object held by the flat-screen hand: a short vertical capsule on the surface
// under the held object, registered with RealtimeLightsManager while the component is enabled. It shows
// while the hand holds an object with bounds whose lowest point is at least _minDistance above the first
// surface within _maxDistance below it (a solid collider, or a trigger marked with
// TriggerReceiveGrabDropShadow, on _raycastLayerMask); it then grows over _fadeInDuration, follows the
// object sideways at once and in height with smoothing, and when the condition ends shrinks over
// _fadeOutDuration where it last was. Its radius is the object's largest half-extent times
// _radiusMultiplier within _radiusRange, never below 0.001 while shown. Time is the pause-aware unscaled
// frame time, so nothing fades or moves while the game is paused.
//
// Whether the hand holds something, and what, is read from the hand's entity (the entity of the object
// it is on): its IsGrabbingComponent, which the hand's grab handler keeps. Main thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/rendering/forward/IRealtimeLight.h"

namespace Verrin::Rendering {

class DesktopGrabDropShadow : public Engine::SceneComponent {
public:
    static constexpr int HitBufferSize = 32;
    static constexpr float MinShadowRadius = 0.001f;

    class ShadowCaster : public ICapsuleShadowCaster {
    public:
        bool IsEnabled() const override { return _isEnabled; }
        bool OverrideConeAngle() const override { return true; }
        // From Position up by ShadowHeight, ConeAngle in radians.
        ForwardRendering::CapsuleShadowCaster Value() const override;

        Engine::Vector3 Position() const noexcept { return _position; }
        void SetPosition(Engine::Vector3 value) noexcept { _position = value; }
        float Radius() const noexcept { return _radius; }
        void SetRadius(float value) noexcept { _radius = value; }
        float ShadowHeight() const noexcept { return _shadowHeight; }
        void SetShadowHeight(float value) noexcept { _shadowHeight = value; }
        // Degrees.
        float ConeAngle() const noexcept { return _coneAngle; }
        void SetConeAngle(float value) noexcept { _coneAngle = value; }
        void SetIsEnabled(bool value) noexcept { _isEnabled = value; }

    private:
        Engine::Vector3 _position;
        float _radius = 0.0f;
        float _shadowHeight = 0.0f;
        float _coneAngle = 0.0f;
        bool _isEnabled = false;
    };

    DesktopGrabDropShadow();
    DesktopGrabDropShadow(const DesktopGrabDropShadow& other);

    // Whether the shadow should show now, and where (raised by the radius offsets) and how wide.
    bool CheckShouldBeActive(Engine::Vector3& point, float& radius);

    const ShadowCaster& Caster() const noexcept { return *_shadowCaster; }
    bool IsActive() const noexcept { return _isActive; }
    float FadeIn() const noexcept { return _fadeIn; }

    // Editor data.
    struct Settings {
        float minDistance = 0.5f;
        float maxDistance = 1.0f;
        Common::Range radiusRange;
        float radiusMultiplier = 1.0f;
        float coneAngleOverride = 45.0f;
        int32_t raycastLayerMask = -5;
        float heightOffset = 0.02f;
        float heightRadiusOffset = 0.8f;
        float shadowHeight = 0.1f;
        float fadeInDuration = 0.2f;
        float fadeOutDuration = 0.5f;
        float heightSmoothTime = 0.3f;
    };
    Settings& settings() noexcept { return _settings; }
    const Settings& settings() const noexcept { return _settings; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Settings _settings;
    std::shared_ptr<ShadowCaster> _shadowCaster = std::make_shared<ShadowCaster>();
    Engine::Vector3 _position;
    float _radius = 0.0f;
    float _smoothY = 0.0f;
    float _targetY = 0.0f;
    float _yVelocity = 0.0f;
    float _fadeIn = 0.0f;
    bool _isActive = false;
    std::array<Engine::RaycastHit, HitBufferSize> _hits{}; // frame-local
};

} // namespace Verrin::Rendering
