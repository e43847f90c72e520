#pragma once
// Flat-screen settings ("desktop", version 0): the mouse sensitivity of the camera look. Left alone by
// the progress reset.
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave {

class DesktopSaveData : public Saving::SaveData {
public:
    static constexpr float DefaultMouseSensitivity = 1.0f;

    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "desktop"; }
    void Reset() override { _mouseSensitivity = DefaultMouseSensitivity; }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_mouseSensitivity", _mouseSensitivity); }

    float MouseSensitivity() const noexcept { return _mouseSensitivity; }
    // Raises on every set, changed or not.
    void SetMouseSensitivity(float value) {
        _mouseSensitivity = value;
        MouseSensitivityChangedEvent.Invoke(value);
    }

    Engine::CallbackList<void(float)> MouseSensitivityChangedEvent;

private:
    float _mouseSensitivity = DefaultMouseSensitivity;
};

} // namespace Verrin::WildWeave
