/*
 * Keeps the display overrides as plain public fields, each value beside the flag that says whether
 * to use it, and the interface transparency behind a setter that notifies listeners. Writing a
 * public field raises nothing.
 */
#pragma once
// Developer display overrides ("debug", version 0). Left alone by the progress reset.
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class DebugSaveData : public Saving::SaveData {
public:
    bool ShouldOverrideFOV = false;
    bool ShouldOverrideMaxAspectRatio = false;
    float FieldOfView = 90.0f;
    float MaxAspectRatio = 1.05f;

    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "debug"; }
    // Repeats the member initialisers, so a changed default must be edited in both places. The
    // transparency is assigned directly, without raising its event.
    void Reset() override {
        ShouldOverrideFOV = false;
        ShouldOverrideMaxAspectRatio = false;
        _uiTransparency = 1.0f;
        FieldOfView = 90.0f;
        MaxAspectRatio = 1.05f;
    }
    void SerializeFields(Saving::SaveFields& fields) override {
        fields("ShouldOverrideFOV", ShouldOverrideFOV);
        fields("ShouldOverrideMaxAspectRatio", ShouldOverrideMaxAspectRatio);
        fields("FieldOfView", FieldOfView);
        fields("MaxAspectRatio", MaxAspectRatio);
        fields("_uiTransparency", _uiTransparency);
    }

    float UITransparency() const noexcept { return _uiTransparency; }
    // Raises the event even when the value is unchanged; listeners read the new value through
    // UITransparency().
    void SetUITransparency(float value) {
        _uiTransparency = value;
        UITransparencyChangedEvent.Invoke();
    }

    Engine::CallbackList<void()> UITransparencyChangedEvent;

private:
    float _uiTransparency = 1.0f;
};

} // namespace Verrin::WildWeave::Save
