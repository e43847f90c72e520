/*
 * Translates the runtime's numeric headset type into a headset, and a headset into a platform
 * flag.
 */
#include "game/flow/OVRMisc.h"

#include "engine/input/HeadsetRuntime.h"

namespace Verrin::WildWeave {

OVRMisc::QuestPlatform OVRMisc::Platform() { return FromHeadsetType(Engine::HeadsetRuntime::headsetType()); }

OVRMisc::QuestPlatform OVRMisc::FromHeadsetType(int32_t headsetType) noexcept {
    // Two numbers lead to each headset: 9 and 4102 both give Quest2.
    switch (headsetType) {
    case 8:
    case 4101: return QuestPlatform::Quest1;
    case 9:
    case 4102: return QuestPlatform::Quest2;
    case 10:
    case 4103: return QuestPlatform::QuestPro;
    default: return QuestPlatform::None;
    }
}

WildWeave::Platform OVRMisc::AsPlatform(QuestPlatform questPlatform) noexcept {
    // Mapped by name, not by cast: QuestPlatform::Quest1 is 0, which as a platform flag would mean
    // none.
    switch (questPlatform) {
    case QuestPlatform::Quest1: return WildWeave::Platform::Quest1;
    case QuestPlatform::Quest2: return WildWeave::Platform::Quest2;
    case QuestPlatform::QuestPro: return WildWeave::Platform::QuestPro;
    default: return static_cast<WildWeave::Platform>(0);
    }
}

} // namespace Verrin::WildWeave
