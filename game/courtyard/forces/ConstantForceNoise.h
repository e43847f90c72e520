#pragma once
// Wobbles the engine's constant force on its own object with the Perlin noise of its base: each physics
// step the force (relative or world, by _useRelativeForce) becomes the default force plus the noise.
// The default force is the constant force's own as the component starts, unless SetDefaultForce gave
// one before (the tornado scales its wind so); a default set earlier is kept. The constant force is
// wired from the own object at creation. Main thread only.
#include <optional>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ConstantForce.h"
#include "game/agents/body/BodyMovers.h"
#include "packages/common/wiring/WiredComponent.h"

namespace WildWeave {

class ConstantForceNoise final : public Verrin::Common::WiredComponent<ConstantForceNoise, Verrin::WildWeave::Agents::PerlinNoise> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ConstantForceNoise::_constantForce));
    }

    ConstantForceNoise();
    static void CopyFields(const ConstantForceNoise& from, ConstantForceNoise& to);

    void SetDefaultForce(Engine::Vector3 force) noexcept { _defaultForce = force; }
    std::optional<Engine::Vector3> DefaultForce() const noexcept { return _defaultForce; }

    bool _useRelativeForce = false;

protected:
    void Start() override { TakeDefaultForce(); }
    void ApplyPerlin(Engine::Vector3 noise) override;

private:
    void TakeDefaultForce();

    Engine::Handle<Engine::ConstantForce> _constantForce;
    std::optional<Engine::Vector3> _defaultForce;
};

} // namespace WildWeave
