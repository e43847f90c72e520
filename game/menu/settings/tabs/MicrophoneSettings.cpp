/*
 * Converts microphone levels to and from the calibration row's scale.
 */
#include "game/menu/settings/tabs/MicrophoneSettings.h"

#include <cmath>

#include "game/speech/MicInput.h"

namespace Verrin::Menu::Settings {

float MicrophoneSettings::ToCalibration(float sensitivity) {
    return std::pow(sensitivity, MicrophoneCalibrationPower) * MicrophoneCalibrationMultiply;
}

// Inverts the power through logarithms: shown 10 gives exp(log(1) / 0.8) = 1, and 0 gives
// exp(-infinity) = 0.
float MicrophoneSettings::FromCalibration(float shown) {
    return std::exp(std::log(shown / MicrophoneCalibrationMultiply) / MicrophoneCalibrationPower);
}

float MicrophoneSettings::MicrophoneCalibrationLoudness() const {
    return ToCalibration(WildWeave::Speech::MicInput::AverageLoudness());
}

} // namespace Verrin::Menu::Settings
