#pragma once
// A template chosen by quality, held as a field by the components that spawn it: the high-quality
// template on the platforms of its mask from Medium up, else the low-quality one. Main thread only.
#include "packages/common/assets/Prefab.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::Quality {

struct PrefabForQuality {
    Common::Prefab _lowQualityPrefab;
    Common::Prefab _highQualityPrefab;
    PlatformMask _highQualityPlatformMask;

    Common::Prefab Prefab() const;
    operator Common::Prefab() const { return Prefab(); }
};

} // namespace Verrin::WildWeave::Quality
