#pragma once
// The scene the player is in, and sets of scenes as flags. The mask value 8 belongs to no scene.
#include <cstdint>

namespace Verrin::WildWeave {

enum class ThraneScene : int32_t {
    Tower = 0,
    Courtyard = 1,
    ObserverFortress = 2,
    InfinityFortress = 3,
    Elevated = 4,
    Hallway = 5,
    RuzuDivavuz = 6,
    Ruins = 7,
    TheCell = 8,
    Passthrough = 9,
};

enum class ThraneSceneMask : int32_t {
    None = 0,
    Tower = 1,
    Courtyard = 2,
    ObserverFortress = 4,
    InfinityFortress = 16,
    Elevated = 32,
    Hallway = 64,
    RuzuDivavuz = 128,
    Ruins = 256,
    TheCell = 512,
    Passthrough = 1024,
    All = -1,
    // Elevated to Passthrough.
    TeleportScenes = 2016,
    // Both fortresses.
    Fortress = 20,
};

constexpr ThraneSceneMask operator|(ThraneSceneMask a, ThraneSceneMask b) noexcept {
    return static_cast<ThraneSceneMask>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ThraneSceneMask operator&(ThraneSceneMask a, ThraneSceneMask b) noexcept {
    return static_cast<ThraneSceneMask>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

// The flag that bears the scene's name; None for a value outside the enumeration.
constexpr ThraneSceneMask ToMask(ThraneScene scene) noexcept {
    switch (scene) {
        case ThraneScene::Tower: return ThraneSceneMask::Tower;
        case ThraneScene::Courtyard: return ThraneSceneMask::Courtyard;
        case ThraneScene::ObserverFortress: return ThraneSceneMask::ObserverFortress;
        case ThraneScene::InfinityFortress: return ThraneSceneMask::InfinityFortress;
        case ThraneScene::Elevated: return ThraneSceneMask::Elevated;
        case ThraneScene::Hallway: return ThraneSceneMask::Hallway;
        case ThraneScene::RuzuDivavuz: return ThraneSceneMask::RuzuDivavuz;
        case ThraneScene::Ruins: return ThraneSceneMask::Ruins;
        case ThraneScene::TheCell: return ThraneSceneMask::TheCell;
        case ThraneScene::Passthrough: return ThraneSceneMask::Passthrough;
    }
    return ThraneSceneMask::None;
}

} // namespace Verrin::WildWeave
