#include "engine/audio/Microphone.h"

#include <utility>

namespace Engine {

namespace {
std::vector<std::string>& Devices() {
    static std::vector<std::string> names;
    return names;
}
} // namespace

const std::vector<std::string>& Microphone::devices() { return Devices(); }
void Microphone::SetDevices(std::vector<std::string> names) { Devices() = std::move(names); }
void Microphone::Reset() { Devices().clear(); }

} // namespace Engine
