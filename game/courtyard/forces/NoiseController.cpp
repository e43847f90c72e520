/*
 * Records a base pose and a base noise sample for the segments at start, then rebuilds the local
 * rotation of the enabled ones from them in each LateUpdate. Working from the stored base rather
 * than the current pose keeps the sway from accumulating.
 */
#include "game/courtyard/forces/NoiseController.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace WildWeave {

NoiseController::NoiseController() {
    static const bool registered = (Engine::ComponentTypes::Register<NoiseController>(&NoiseController::CopyFields), true);
    (void)registered;
}

void NoiseController::CopyFields(const NoiseController& from, NoiseController& to) { to._Segments = from._Segments; }

// Calling this again mid-sway makes the swayed pose the new base. A segment without a transform
// still gets a noise sample and a timing.
void NoiseController::RefreshInitRotations() {
    const float time = Engine::Time::time();
    for (NoiseSegment& segment : _Segments) {
        _noise = Engine::Mathf::PerlinNoise(time * segment._Speed, time * segment._Speed);
        segment.SetOriginalNoise(segment._Scale * _noise);
        if (const Engine::Transform* part = segment._Segment.Get()) segment.SetOriginalAngels(part->localEulerAngles());
        segment._RandomTiming = Engine::Random::Range(MinRandomTiming, MaxRandomTiming);
    }
}

void NoiseController::LateUpdate() {
    const float time = Engine::Time::time();
    for (NoiseSegment& segment : _Segments) {
        if (!segment._Enabled) continue;
        Engine::Transform* part = segment._Segment.Get();
        if (part == nullptr) continue;
        const float at = (time + segment._RandomTiming) * segment._Speed;
        _noise = Engine::Mathf::PerlinNoise(at, at);
        segment.SetCurrentAngels(segment._Scale * _noise);
        // With a scale of 30, noise of 0.7 now and 0.5 at the start adds (21 - 15) x 0.5 = 3
        // degrees.
        part->SetLocalEulerAngles(segment.GetOriginialAngels() + (segment.GetCurrentAngels() - segment.GetOriginialNoise()) * 0.5f);
    }
}

} // namespace WildWeave
