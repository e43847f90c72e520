#pragma once
// The targets the game is built for, as bit flags, and the filter scene components and data assets
// carry to say on which of them something applies. 0 is an unknown platform.
#include <cstdint>

namespace Verrin::WildWeave {

enum class Platform : int32_t {
    Quest1 = 1,
    QuestLink = 2,
    SteamVR = 4,
    PSVR1 = 8,
    Quest2 = 16,
    QuestPro = 32,
    PSVR2 = 64,
    SteamScreenMode = 128,
    PS5ScreenMode = 256,
    QuestLinkScreenMode = 512,
    iOSScreenMode = 1024,
    AndroidScreenMode = 2048,

    PCVR = QuestLink | SteamVR,
    MetaStore = Quest1 | Quest2 | QuestPro,
    PlayStationVR = PSVR1 | PSVR2,
    Steam = SteamVR | SteamScreenMode,
    Quest = Quest1 | QuestLink | Quest2 | QuestPro | QuestLinkScreenMode,
    PlayStation = PSVR1 | PSVR2 | PS5ScreenMode,
    ScreenMode = SteamScreenMode | PS5ScreenMode | QuestLinkScreenMode | iOSScreenMode | AndroidScreenMode,
    VR = Quest1 | QuestLink | SteamVR | PSVR1 | Quest2 | QuestPro | PSVR2,
    PCVRAndPSVR = QuestLink | SteamVR | PSVR1 | PSVR2,
    PC = QuestLink | SteamVR | SteamScreenMode | QuestLinkScreenMode,
    Android = Quest1 | Quest2 | QuestPro | AndroidScreenMode,
    iOS = iOSScreenMode,
    MobileScreenMode = iOSScreenMode | AndroidScreenMode,
    Mobile = Quest1 | Quest2 | QuestPro | iOSScreenMode | AndroidScreenMode,
    Console = PlayStation,
};

constexpr Platform operator|(Platform a, Platform b) noexcept {
    return static_cast<Platform>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr Platform operator&(Platform a, Platform b) noexcept {
    return static_cast<Platform>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr Platform operator~(Platform a) noexcept { return static_cast<Platform>(~static_cast<int32_t>(a)); }

// Whether every bit of `platform` lies in `group` (so the unknown platform 0 lies in every group).
constexpr bool IsWithin(Platform platform, Platform group) noexcept {
    return (static_cast<int32_t>(platform) & ~static_cast<int32_t>(group)) == 0;
}

// On these platforms (Include), or everywhere but on them (Exclude). A new mask excludes nothing.
struct PlatformMask {
    enum class IncludeExclude : int32_t { Exclude = 0, Include = 1 };

    IncludeExclude Type = IncludeExclude::Exclude;
    Platform Platforms = static_cast<Platform>(0);

    // Include: every bit of `platform` is listed. Exclude: at least one bit of it is not.
    constexpr bool Includes(Platform platform) const noexcept {
        const bool within = IsWithin(platform, Platforms);
        return Type == IncludeExclude::Include ? within : !within;
    }
    constexpr bool Excludes(Platform platform) const noexcept { return !Includes(platform); }
};

} // namespace Verrin::WildWeave
