#include "engine/audio/Microphone.h"

#include <utility>

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {
struct DeviceList {
    std::vector<std::string> names;
};
std::vector<std::string>& Devices() { return EngineState::Get<DeviceList>(TeardownRank::Services).names; }
} // namespace

const std::vector<std::string>& Microphone::devices() {
    WW_ASSERT_MAIN_THREAD("Microphone::devices");
    return Devices();
}
void Microphone::SetDevices(std::vector<std::string> names) {
    WW_ASSERT_MAIN_THREAD("Microphone::SetDevices");
    Devices() = std::move(names);
}
void Microphone::Reset() {
    WW_ASSERT_MAIN_THREAD("Microphone::Reset");
    Devices().clear();
}

} // namespace Engine
