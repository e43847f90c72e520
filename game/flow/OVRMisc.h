#pragma once
// Which standalone headset the runtime reports: Quest 1, 2 or Pro, also when it runs over a PC link
// (types 4101 to 4103 are the same headsets); any other type is None. Main thread only.
#include <cstdint>

#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave {

class OVRMisc {
public:
    enum class QuestPlatform : int32_t { None = -1, Quest1 = 0, Quest2 = 1, QuestPro = 2 };

    OVRMisc() = delete;

    // Asks the headset runtime for its system headset type.
    static QuestPlatform Platform();
    static bool IsQuest1() { return Platform() == QuestPlatform::Quest1; }
    static bool IsQuest2() { return Platform() == QuestPlatform::Quest2; }
    static bool IsQuestPro() { return Platform() == QuestPlatform::QuestPro; }

    // The headset of a runtime headset type.
    static QuestPlatform FromHeadsetType(int32_t headsetType) noexcept;
    // The platform flag of a headset; 0 (no flag) for None.
    static WildWeave::Platform AsPlatform(QuestPlatform questPlatform) noexcept;
};

} // namespace Verrin::WildWeave
