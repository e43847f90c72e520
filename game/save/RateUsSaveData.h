/*
 * Keeps one flag that is saved under its own key and announces each write made through the setter.
 * Reset clears the flag directly and raises nothing.
 */
#pragma once
// Whether the player chose to rate the game ("rateUs", version 0).
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class RateUsSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "rateUs"; }
    void Reset() override { _hasRatedUs = false; }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_hasRatedUs", _hasRatedUs); }

    bool HasRatedUs() const noexcept { return _hasRatedUs; }
    // The event fires even when the flag already had this value, so listeners must tolerate
    // repeats.
    void SetHasRatedUs(bool value) {
        _hasRatedUs = value;
        HasRatedUsChangedEvent.Invoke();
    }

    Engine::CallbackList<void()> HasRatedUsChangedEvent;

private:
    bool _hasRatedUs = false;
};

} // namespace Verrin::WildWeave::Save
