#pragma once
// A rope stepped on the main thread, with wind. Enabling lays `_particleCount` particles upward from the
// transform (world Y, `_particleDistance` apart, at rest). Each physics step integrates (gravity, damping
// and a wind along world forward from Perlin noise of the time), then runs `_iterations` distance and
// bending passes with the transform's current pose as root: the first particle sits at the root and the
// next two leave it along the root's up axis. Unlike the job's passes, coinciding particles are left as
// they are, and bending pulls a middle particle toward the nearest point of the segment between its
// neighbours. Main thread.
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Verlet {

class VerletRope : public Engine::SceneComponent {
public:
    struct Particle {
        Engine::Vector3 Position;
        Engine::Vector3 PrevPosition;
    };

    const std::vector<Particle>& particles() const noexcept { return _particles; }

    void OnEnable() override;
    void FixedUpdate() override;

    int32_t _particleCount = 100;
    float _particleDistance = 0.1f;
    int32_t _iterations = 100;
    float _bendingStiffness = 1.0f;
    float _gravityScale = 1.0f;
    float _damping = 0.1f;
    float _windStrength = 0.0f;
    float _windTurbulence = 1.0f;

private:
    void Integrate(float step);
    void DistancePass(Engine::Vector3 rootPosition);
    void BendingPass(Engine::Vector3 rootPosition, Engine::Vector3 up);

    std::vector<Particle> _particles;
};

} // namespace Verrin::Verlet
