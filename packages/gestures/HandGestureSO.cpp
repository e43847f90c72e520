#include "packages/gestures/HandGestureSO.h"

#include "engine/math/Mathf.h"

namespace Verrin::Gestures {

using Engine::Mathf;

float HandGestureSO::Closeness(const FingerRange& range, float curl) {
    if (!range.Enabled) return 0.0f;
    const float min = range.Value.min;
    const float max = range.Value.max;
    if (curl >= min && curl <= max) return 1.0f;
    if (curl > max) return max == 1.0f ? 0.0f : Mathf::Clamp01((curl - 1.0f) / (max - 1.0f));
    // Below the range the curl is measured against the range's maximum.
    return max == 0.0f ? 0.0f : Mathf::Clamp01(curl / max);
}

float HandGestureSO::Resemblance(const Verrin::Input::FingerCurls& curls) const {
    const FingerRange* ranges[] = {&_thumbRange, &_indexRange, &_middleRange, &_ringRange, &_littleRange};
    float sum = 0.0f;
    int enabled = 0;
    for (int i = 0; i < 5; ++i) {
        sum += Closeness(*ranges[i], curls[i]);
        if (ranges[i]->Enabled) ++enabled;
    }
    return sum / static_cast<float>(enabled);
}

} // namespace Verrin::Gestures
