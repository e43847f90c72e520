#pragma once
// Accessibility settings ("Accessibility", version 0). Left alone by the progress reset.
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class AccessibilitySaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "Accessibility"; }
    void Reset() override { _hapticsIntensity = 1.0f; }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_hapticsIntensity", _hapticsIntensity); }

    float HapticsIntensity() const noexcept { return _hapticsIntensity; }
    // Raises only when the value changes.
    void SetHapticsIntensity(float value) {
        if (value == _hapticsIntensity) return;
        _hapticsIntensity = value;
        HapticsIntensityChangedEvent.Invoke(value);
    }
    // No physical-movement option exists; readers get false.
    bool PhysicalMovement() const noexcept { return false; }

    Engine::CallbackList<void(float)> HapticsIntensityChangedEvent;

private:
    float _hapticsIntensity = 1.0f;
};

} // namespace Verrin::WildWeave::Save
