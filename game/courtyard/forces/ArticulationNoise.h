#pragma once
// Wobbles the articulated body of its own object with a Perlin-noise torque in its own frame, every
// physics step. Each axis samples 2-D noise at (min, max) of its frequencies times the game time (scaled
// seconds since start) times _timeMultiplier, maps it from 0..1 to -1..1 and scales it by the axis's
// Multiplier, so an axis with multiplier 0 adds nothing. The body is wired from the own object at
// creation. Main thread only.
#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"

namespace WildWeave {

class ArticulationNoise final : public Verrin::Common::WiredComponent<ArticulationNoise> {
public:
    struct PerlinNoiseSettings {
        // The noise frequencies along its two coordinates.
        Verrin::Common::Range PerlinTimeSettings{0.0f, 0.0f};
        float Multiplier = 0.0f;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ArticulationNoise::_articulationBody));
    }

    ArticulationNoise();
    static void CopyFields(const ArticulationNoise& from, ArticulationNoise& to);

    // Sets the Multiplier of all three axes.
    void ChangeMultiplier(float newMultiplier);
    void ChangeTimeMultiplier(float newMultiplier) { _timeMultiplier = newMultiplier; }
    // The torque of one axis at game time `time`.
    float Sample(const PerlinNoiseSettings& settings, float time) const noexcept;

    PerlinNoiseSettings _xSettings, _ySettings, _zSettings;
    float _timeMultiplier = 1.0f;

protected:
    void FixedUpdate() override;

private:
    Engine::Handle<Engine::ArticulationBody> _articulationBody;
};

} // namespace WildWeave
