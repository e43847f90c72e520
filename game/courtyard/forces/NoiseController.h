#pragma once
// Sways bones or parts with Perlin noise: each enabled segment turns from the local Euler angles it had
// before its first frame by half the change of its noise, (_Scale x noise((time + _RandomTiming) x _Speed))
// minus the sample it started with, in degrees per axis, after each frame's updates. A disabled segment
// keeps its pose. The noise is 2-D Perlin noise on the game time (scaled seconds since start), one
// value for all three axes. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

class NoiseSegment {
public:
    Engine::Handle<Engine::Transform> _Segment;
    bool _Enabled = true;
    float _Speed = 0.0f;
    // Degrees per axis.
    Engine::Vector3 _Scale{};
    float _RandomTiming = 0.0f;

    void SetOriginalAngels(Engine::Vector3 angles) noexcept { _orginalAngles = angles; }
    Engine::Vector3 GetOriginialAngels() const noexcept { return _orginalAngles; }
    void SetCurrentAngels(Engine::Vector3 angles) noexcept { _currentAngles = angles; }
    Engine::Vector3 GetCurrentAngels() const noexcept { return _currentAngles; }
    void SetOriginalNoise(Engine::Vector3 noise) noexcept { _orginalNoise = noise; }
    Engine::Vector3 GetOriginialNoise() const noexcept { return _orginalNoise; }

private:
    Engine::Vector3 _orginalAngles{};
    Engine::Vector3 _currentAngles{};
    Engine::Vector3 _orginalNoise{};
};

class NoiseController final : public Engine::SceneComponent {
public:
    // The draw of a segment's _RandomTiming.
    static constexpr float MinRandomTiming = 0.001f;
    static constexpr float MaxRandomTiming = 1.2342f;

    NoiseController();
    static void CopyFields(const NoiseController& from, NoiseController& to);

    // Takes each segment's start pose and noise and draws its timing.
    void RefreshInitRotations();
    float LastNoise() const noexcept { return _noise; }

    std::vector<NoiseSegment> _Segments;

protected:
    void Start() override { RefreshInitRotations(); }
    void LateUpdate() override;

private:
    float _noise = 0.0f;
};

} // namespace WildWeave
