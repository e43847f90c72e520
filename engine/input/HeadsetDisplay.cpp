/*
 * Keeps a scripted headset display's settings in one DisplayState record held by EngineState, and
 * answers every static HeadsetDisplay call from it. The supported list decides whether a later
 * frequency request takes effect, and the manager flag decides whether the MSAA option may be set,
 * so a script has to set those two first.
 */
#include "engine/input/HeadsetDisplay.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"

namespace Engine {

namespace {

struct DisplayState {
    float frequency = 72.0f;
    int32_t requests = 0;
    std::vector<float> supported{72.0f, 80.0f, 90.0f, 120.0f};
    FixedFoveatedRenderingLevel foveation = FixedFoveatedRenderingLevel::Off;
    bool managerExists = false;
    bool useRecommendedMSAALevel = false;
};

DisplayState& S() { return EngineState::Get<DisplayState>(TeardownRank::Services); }

} // namespace

float HeadsetDisplay::displayFrequency() { return S().frequency; }

void HeadsetDisplay::RequestDisplayFrequency(float frequency) {
    DisplayState& state = S();
    ++state.requests;
    // The match is exact float equality: 90.0f is in the default list and is taken, while 90.5f
    // leaves the frequency alone. Both have been counted by then.
    if (std::find(state.supported.begin(), state.supported.end(), frequency) != state.supported.end())
        state.frequency = frequency;
}

int32_t HeadsetDisplay::displayFrequencyRequests() { return S().requests; }
const std::vector<float>& HeadsetDisplay::supportedDisplayFrequencies() { return S().supported; }
// Only the list changes. The current frequency stays even if the new list lacks it, and with an
// empty list later requests are counted but switch nothing.
void HeadsetDisplay::SetSupportedDisplayFrequencies(std::vector<float> frequencies) { S().supported = std::move(frequencies); }

FixedFoveatedRenderingLevel HeadsetDisplay::fixedFoveatedRenderingLevel() { return S().foveation; }

void HeadsetDisplay::SetFixedFoveatedRenderingLevel(FixedFoveatedRenderingLevel level) {
    const auto value = static_cast<int32_t>(level);
    // The enum can hold any int32_t through a cast, so a value such as 5 can arrive here.
    if (value < 0 || value > 4)
        throw ArgumentOutOfRangeException("level", "Not a foveated rendering level: " + std::to_string(value));
    S().foveation = level;
}

bool HeadsetDisplay::managerExists() { return S().managerExists; }

void HeadsetDisplay::SetManagerExists(bool exists) {
    S().managerExists = exists;
    // Clearing the option with the manager means that a manager which appears later starts with it
    // off.
    if (!exists) S().useRecommendedMSAALevel = false;
}

bool HeadsetDisplay::useRecommendedMSAALevel() { return S().useRecommendedMSAALevel; }

void HeadsetDisplay::SetUseRecommendedMSAALevel(bool use) {
    if (!S().managerExists) throw InvalidOperationException("The headset runtime has no manager object.");
    S().useRecommendedMSAALevel = use;
}

void HeadsetDisplay::Reset() { S() = DisplayState{}; }

} // namespace Engine
