/*
 * Feeds three noise samples, one per axis, into a single relative torque on each physics step. The
 * axes share one time multiplier and one clock reading, so they differ only by their frequencies
 * and multipliers.
 */
#include "game/courtyard/forces/ArticulationNoise.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace WildWeave {

ArticulationNoise::ArticulationNoise() {
    static const bool registered = (Engine::ComponentTypes::Register<ArticulationNoise>(&ArticulationNoise::CopyFields), true);
    (void)registered;
}

void ArticulationNoise::CopyFields(const ArticulationNoise& from, ArticulationNoise& to) {
    to._xSettings = from._xSettings;
    to._ySettings = from._ySettings;
    to._zSettings = from._zSettings;
    to._timeMultiplier = from._timeMultiplier;
}

void ArticulationNoise::ChangeMultiplier(float newMultiplier) {
    _xSettings.Multiplier = _ySettings.Multiplier = _zSettings.Multiplier = newMultiplier;
}

float ArticulationNoise::Sample(const PerlinNoiseSettings& settings, float time) const noexcept {
    const float t = time * _timeMultiplier;
    // The clamp holds the result within plus or minus Multiplier whatever the noise returns. With
    // Multiplier 5, a noise value of 0.75 gives (1.5 - 1) x 5 = 2.5, and 0.5 gives no torque.
    const float n = std::clamp(Engine::Mathf::PerlinNoise(settings.PerlinTimeSettings.min * t, settings.PerlinTimeSettings.max * t), 0.0f, 1.0f);
    return (n * 2.0f - 1.0f) * settings.Multiplier;
}

void ArticulationNoise::FixedUpdate() {
    Engine::ArticulationBody* body = _articulationBody.Get();
    if (body == nullptr) return;
    const float time = Engine::Time::time();
    body->AddRelativeTorque({Sample(_xSettings, time), Sample(_ySettings, time), Sample(_zSettings, time)});
}

} // namespace WildWeave
