#pragma once
// A value chosen by the skull's emotion: an entry applies when its valence range is unset or holds the
// valence and its arousal range is unset or holds the arousal (ends included, bounds in either order).
// TryGetEmotionValue gives the first entry that applies, in list order; none: the default value and false.
#include <algorithm>
#include <vector>

#include "packages/common/math/Range.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

template <class T>
struct EmotionalValue {
    Verrin::Common::OverrideProperty<Verrin::Common::Range> ValenceRange{Verrin::Common::Range::NegativeOneToOne};
    Verrin::Common::OverrideProperty<Verrin::Common::Range> ArousalRange{Verrin::Common::Range::ZeroToOne};
    T Value{};
};

struct EmotionalValueExtensions {
    template <class T>
    static bool TryGetEmotionValue(const std::vector<EmotionalValue<T>>& values, float valence, float arousal, T& value) {
        for (const EmotionalValue<T>& entry : values) {
            if (Admits(entry.ValenceRange, valence) && Admits(entry.ArousalRange, arousal)) {
                value = entry.Value;
                return true;
            }
        }
        value = T{};
        return false;
    }

private:
    static bool Admits(const Verrin::Common::OverrideProperty<Verrin::Common::Range>& range, float x) {
        if (!range.ShouldOverride()) return true;
        const Verrin::Common::Range r = range.Value().Ordered();
        return x >= r.min && x <= r.max;
    }
};

} // namespace WildWeave
