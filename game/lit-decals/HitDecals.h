#pragma once
// Random impact marks on a physics object's paint layer. As a collision begins, an impact whose
// energy (the other body's mass, 1 for a static or kinematic one, times the relative speed) exceeds
// _minImpactEnergy paints a decal with a chance of _chanceOfDecal, at most once per _cooldownDuration
// of real time: every qualifying impact restarts the cool-down, even one it turns away.
//
// The decal sits at the first contact point looking towards the own body's centre of mass, rolled by
// a whole number of degrees, (s, s, _decalDepth) large with s drawn from _decalScale, and its material
// is a pick from _decalMaterials without quick repeats. Main thread only.
#include <limits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneComponent.h"
#include "game/lit-decals/LitDecalRenderer.h"
#include "packages/common/math/Range.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

class HitDecals : public Engine::SceneComponent {
public:
    // Editor data.
    void SetLitDecalRenderer(LitDecalRenderer* renderer) { _litDecalRenderer = renderer; }
    void SetMinImpactEnergy(float energy) noexcept { _minImpactEnergy = energy; }
    void SetDecalMaterials(std::vector<Engine::Handle<Engine::Material>> materials) { _decalMaterials = std::move(materials); }
    void SetDecalScale(Common::Range scale) noexcept { _decalScale = scale; }
    void SetDecalDepth(float depth) noexcept { _decalDepth = depth; }
    void SetChanceOfDecal(float chance) noexcept { _chanceOfDecal = chance; }
    void SetCooldownDuration(float seconds) noexcept { _cooldownDuration = seconds; }

    // The real time of the last qualifying impact (negative infinity before the first).
    double TimeSinceLastImpact() const noexcept { return _timeSinceLastImpact; }

protected:
    void Awake() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    friend void RegisterLitDecalFieldTables();

    Engine::Handle<LitDecalRenderer> _litDecalRenderer;
    float _minImpactEnergy = 5.0f;
    std::vector<Engine::Handle<Engine::Material>> _decalMaterials;
    Common::Range _decalScale{0.15f, 0.25f};
    float _decalDepth = 0.15f;
    float _chanceOfDecal = 0.4f;
    float _cooldownDuration = 2.0f;

    Engine::Handle<Engine::RigidBody> _rigidbody;
    double _timeSinceLastImpact = -std::numeric_limits<double>::infinity();
};

} // namespace Verrin::WildWeave::Rendering::LitDecal
