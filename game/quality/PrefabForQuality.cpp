/*
 * Both conditions are read anew on each call and nothing is kept, so calls before and after a
 * level change can return different templates.
 */
#include "game/quality/PrefabForQuality.h"

#include "packages/rendering/QualityManager.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::Quality {

Common::Prefab PrefabForQuality::Prefab() const {
    const bool high = _highQualityPlatformMask.Includes(PlatformSpecificObject::CurrentPlatform()) &&
                      Rendering::QualityManager::Level() > Rendering::QualityLevel::Low;
    return high ? _highQualityPrefab : _lowQualityPrefab;
}

} // namespace Verrin::WildWeave::Quality
