/*
 * Holds one count and one flag, and answers the questions about rockets from the count. Rockets
 * open strictly in index order, so index i is unlocked when i is below the count. Single unlocks
 * leave the flag alone even when they reach the maximum; PlayFinalUnlock sets it separately, while
 * UnlockAllRockets sets both together.
 */
#pragma once
// The rockets the player has unlocked ("rocket-progression", version 0): one at the start, at most
// MaxNumberOfRockets.
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class RocketProgressionSaveData : public Saving::SaveData {
public:
    static constexpr int32_t MaxNumberOfRockets = 8;

    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "rocket-progression"; }
    void Reset() override {
        _hasPlayedFinalUnlock = false;
        _numberOfRocketsUnlocked = 1;
    }
    void SerializeFields(Saving::SaveFields& fields) override {
        fields("_numberOfRocketsUnlocked", _numberOfRocketsUnlocked);
        fields("_hasPlayedFinalUnlock", _hasPlayedFinalUnlock);
    }

    int32_t NumberOfRocketsUnlocked() const noexcept { return _numberOfRocketsUnlocked; }
    bool HasPlayedFinalUnlock() const noexcept { return _hasPlayedFinalUnlock; }

    void UnlockNextRocket() noexcept {
        // At eight rockets a further call changes nothing.
        if (_numberOfRocketsUnlocked != MaxNumberOfRockets) ++_numberOfRocketsUnlocked;
    }
    // Asks about the rocket after index, not index itself: with two rockets unlocked, index 0
    // gives 1 < 2, true, and index 1 gives 2 < 2, false.
    bool IsNextUnlocked(int32_t index) const noexcept { return index + 1 < _numberOfRocketsUnlocked; }
    int32_t GetLastUnlocked() const noexcept { return _numberOfRocketsUnlocked; }
    // From 0 to the count minus one.
    int32_t GetRandomUnlockedRocketIndex() const { return Engine::Random::Range(0, _numberOfRocketsUnlocked); }
    bool AreAllRocketsUnlocked() const noexcept { return _numberOfRocketsUnlocked == MaxNumberOfRockets; }
    void UnlockAllRockets() noexcept {
        _numberOfRocketsUnlocked = MaxNumberOfRockets;
        _hasPlayedFinalUnlock = true;
    }
    void PlayFinalUnlock() noexcept { _hasPlayedFinalUnlock = true; }

private:
    int32_t _numberOfRocketsUnlocked = 1;
    bool _hasPlayedFinalUnlock = false;
};

} // namespace Verrin::WildWeave::Save
