#pragma once
// The module records of a particle system: plain settings that the system reads at every step, reached
// through ParticleSystem::main(), emission(), shape() and so on. Values outside their range are clamped
// where they are used (a negative count or speed acts as 0); only the external-forces list's calls throw.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/particles/ParticleSystemShapeTexture.h"
#include "engine/scene/LayerMask.h"

namespace Engine {

class Mesh;
class ParticleSystemForceField;
class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class Transform;

struct MainModule {
    // Seconds of one cycle (at least 0.05); a looping system starts over, a one-shot stops emitting.
    float duration = 5.0f;
    bool loop = true;
    // Seconds between Play and the first emission.
    MinMaxCurve startDelay{0.0f};
    // Evaluated at the system's normalised time when a particle is made.
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    MinMaxGradient startColor{Color::white()};
    // Scales the physics gravity for these particles.
    MinMaxCurve gravityModifier{0.0f};
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // The space of ParticleSystemSimulationSpace::Custom; local space while it is null.
    Handle<Transform> customSimulationSpace;
    // Multiplies the frame delta the system steps by (0 or more).
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    // Play whenever the object becomes active.
    bool playOnAwake = true;
    // Particles beyond this many are not made (0 or more).
    int32_t maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    float startLifetimeMultiplier() const noexcept { return startLifetime.multiplier(); }
    void SetStartLifetimeMultiplier(float value) noexcept { startLifetime.SetMultiplier(value); }
    float startSpeedMultiplier() const noexcept { return startSpeed.multiplier(); }
    void SetStartSpeedMultiplier(float value) noexcept { startSpeed.SetMultiplier(value); }
    float startSizeMultiplier() const noexcept { return startSize.multiplier(); }
    void SetStartSizeMultiplier(float value) noexcept { startSize.SetMultiplier(value); }
    float gravityModifierMultiplier() const noexcept { return gravityModifier.multiplier(); }
    void SetGravityModifierMultiplier(float value) noexcept { gravityModifier.SetMultiplier(value); }
};

struct EmissionModule {
    bool enabled = true;
    // Particles per second of system time, read at the normalised system time.
    MinMaxCurve rateOverTime{10.0f};
    // Particles per unit the emitter moves in world space.
    MinMaxCurve rateOverDistance{0.0f};

    float rateOverTimeMultiplier() const noexcept { return rateOverTime.multiplier(); }
    void SetRateOverTimeMultiplier(float value) noexcept { rateOverTime.SetMultiplier(value); }
    float rateOverDistanceMultiplier() const noexcept { return rateOverDistance.multiplier(); }
    void SetRateOverDistanceMultiplier(float value) noexcept { rateOverDistance.SetMultiplier(value); }
};

// Where particles start and which way they leave, in the system's transform space moved by
// position/rotation/scale. Mesh shapes read the texture at the chosen point's uv: no particle starts
// where the clip channel is below textureClipThreshold, and the texel tints the start colour (its rgb and
// its alpha, as asked).
struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    // Share of the radius, from the outside in, that particles start in (0 surface .. 1 whole volume).
    float radiusThickness = 1.0f;
    // Cone opening in degrees (0..90).
    float angle = 25.0f;
    // Degrees of the circle, cone or sphere around the forward axis that is used (0..360).
    float arc = 360.0f;
    // Cone volume length.
    float length = 5.0f;
    Vector3 position = Vector3::zero();
    // Euler angles in degrees.
    Vector3 rotation = Vector3::zero();
    Vector3 scale = Vector3::one();
    // Mesh shapes start particles on the mesh (by meshShapeType: at a random vertex, at a random point
    // of a triangle edge chosen by length, or of a triangle chosen by area, with normal and uv blended
    // from its vertices; a mesh without triangles uses its vertices) moved by position/rotation/scale,
    // then pushed out along the (moved) normal by normalOffset, a distance the shape's scale does not
    // stretch; they leave along that normal. The renderer shapes read the renderer's mesh (its
    // filter's, or the skinned mesh in its bind pose) in the renderer's own space, so the renderer's
    // transform comes on top: a shape scale of 1.1 makes a shell a tenth larger than the drawn object.
    // Without a mesh (or renderer) they emit from the shape's origin.
    Handle<Mesh> mesh;
    Handle<MeshRenderer> meshRenderer;
    Handle<SkinnedMeshRenderer> skinnedMeshRenderer;
    ParticleSystemMeshShapeType meshShapeType = ParticleSystemMeshShapeType::Vertex;
    float normalOffset = 0.0f;
    // Sprite shapes start particles at random points of the sprite renderer's rectangle (its size, in
    // its x-y plane, centred), leaving along the rectangle's forward axis: Sprite places the rectangle
    // in the shape's space, SpriteRenderer in the renderer's own space as it is drawn (the renderer's
    // transform on top of the shape's). Without a renderer they emit from the shape's origin.
    Handle<SpriteRenderer> spriteRenderer;
    // 0 keeps the shape's direction, 1 gives a random one.
    float randomDirectionAmount = 0.0f;
    ParticleSystemShapeTexture texture;
    ParticleSystemShapeTextureChannel textureClipChannel = ParticleSystemShapeTextureChannel::Alpha;
    float textureClipThreshold = 0.0f;
    bool textureColorAffectsParticles = true;
    bool textureAlphaAffectsParticles = true;
};

// Velocity added while the particle lives (not kept in its velocity), read at its normalised age.
struct VelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x{0.0f}, y{0.0f}, z{0.0f};
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
    // Radians per second about the system's x, y and z axes through its centre plus orbitalOffset.
    MinMaxCurve orbitalX{0.0f}, orbitalY{0.0f}, orbitalZ{0.0f};
    Vector3 orbitalOffset = Vector3::zero();
    // Speed away from the centre.
    MinMaxCurve radial{0.0f};
    // Multiplies the whole particle velocity while it moves.
    MinMaxCurve speedModifier{1.0f};

    float orbitalZMultiplier() const noexcept { return orbitalZ.multiplier(); }
    void SetOrbitalZMultiplier(float value) noexcept { orbitalZ.SetMultiplier(value); }
    float radialMultiplier() const noexcept { return radial.multiplier(); }
    void SetRadialMultiplier(float value) noexcept { radial.SetMultiplier(value); }
};

// Acceleration over the particle's normalised age.
struct ForceOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x{0.0f}, y{0.0f}, z{0.0f};
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;

    float xMultiplier() const noexcept { return x.multiplier(); }
    void SetXMultiplier(float value) noexcept { x.SetMultiplier(value); }
    float yMultiplier() const noexcept { return y.multiplier(); }
    void SetYMultiplier(float value) noexcept { y.SetMultiplier(value); }
    float zMultiplier() const noexcept { return z.multiplier(); }
    void SetZMultiplier(float value) noexcept { z.SetMultiplier(value); }
};

// Tints the start colour over the particle's normalised age.
struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color{Color::white()};
};

// A smooth random drift (gradient noise sampled at the particle's position), added to its motion. The
// field is fixed by each particle's seed, so the same system seed gives the same drift.
struct NoiseModule {
    bool enabled = false;
    MinMaxCurve strength{1.0f};
    float frequency = 0.5f;
    MinMaxCurve scrollSpeed{0.0f};
    int32_t octaveCount = 1;
    // Share of the drift that moves the particle.
    MinMaxCurve positionAmount{1.0f};

    float strengthMultiplier() const noexcept { return strength.multiplier(); }
    void SetStrengthMultiplier(float value) noexcept { strength.SetMultiplier(value); }
};

// Slows particles faster than the limit: each step the excess speed shrinks by the dampen share.
struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve limit{1.0f};
    float dampen = 0.0f;

    float limitMultiplier() const noexcept { return limit.multiplier(); }
    void SetLimitMultiplier(float value) noexcept { limit.SetMultiplier(value); }
};

// Force fields that push the particles (see ParticleSystemForceField): with the LayerMask filter every
// active field on an influenceMask layer, with List the fields added here, with LayerMaskAndList both
// (a field counts once). Their accelerations are summed and scaled by multiplier.
struct ExternalForcesModule {
    bool enabled = false;
    float multiplier = 1.0f;
    ParticleSystemGameObjectFilter influenceFilter = ParticleSystemGameObjectFilter::LayerMask;
    LayerMask influenceMask{-1};

    // ArgumentNullException for a null field; a field already listed is not added again.
    void AddInfluence(ParticleSystemForceField* field);
    // Removes the field from the list (nothing when it is not there).
    void RemoveInfluence(const ParticleSystemForceField* field);
    // ArgumentOutOfRangeException for an index outside 0..influenceCount() - 1.
    void RemoveInfluence(int32_t index);
    void RemoveAllInfluences() noexcept { _influences.clear(); }
    int32_t influenceCount() const noexcept { return static_cast<int32_t>(_influences.size()); }
    // The listed field at `index` (null once destroyed). ArgumentOutOfRangeException as above.
    ParticleSystemForceField* GetInfluence(int32_t index) const;
    // Whether the filter takes the field (active or not).
    bool IsAffectedBy(const ParticleSystemForceField& field) const;

private:
    void CheckIndex(int32_t index) const;

    std::vector<Handle<ParticleSystemForceField>> _influences;
};

// Particles collide with the physics world's colliders on the collidesWith layers (triggers are not
// hit) and report collision events; OnParticleCollision messages go out when sendCollisionMessages.
struct CollisionModule {
    bool enabled = false;
    LayerMask collidesWith{-1};
    // Share of the speed into the surface that is kept, reversed.
    MinMaxCurve bounce{1.0f};
    // Share of the speed lost at each hit.
    MinMaxCurve dampen{0.0f};
    // Share of the start lifetime lost at each hit.
    MinMaxCurve lifetimeLoss{0.0f};
    // A particle slower or faster than these after a hit is removed.
    float minKillSpeed = 0.0f;
    float maxKillSpeed = 10000.0f;
    // A particle's collision radius is half its start size times this.
    float radiusScale = 1.0f;
    bool sendCollisionMessages = false;

    float bounceMultiplier() const noexcept { return bounce.multiplier(); }
    void SetBounceMultiplier(float value) noexcept { bounce.SetMultiplier(value); }
};

// Trails behind particles (drawn by the renderer's trailMaterial); settings only.
struct TrailModule {
    bool enabled = false;
    // Share of particles that get a trail (0..1).
    float ratio = 1.0f;
    MinMaxCurve lifetime{1.0f};
    float minVertexDistance = 0.2f;
    bool worldSpace = false;
    bool dieWithParticles = true;
    bool inheritParticleColor = true;
    MinMaxGradient colorOverLifetime{Color::white()};
    MinMaxGradient colorOverTrail{Color::white()};
    MinMaxCurve widthOverTrail{1.0f};
};

} // namespace Engine
