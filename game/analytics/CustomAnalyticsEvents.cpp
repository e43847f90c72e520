/*
 * Fills in the device event from the platform at the moment of construction, so VR state, headset
 * and installer are those of that instant.
 */
#include "game/analytics/CustomAnalyticsEvents.h"

#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"
#include "engine/platform/DeviceInfo.h"

namespace Verrin::Analytics::CustomEvents {

DeviceInfoEvent::DeviceInfoEvent() : AnalyticsEvent("DeviceInfo") {
    const bool vrMode = Engine::XRManager::isDeviceActive();
    Add("ScreenMode", !vrMode);
    Add("VRMode", vrMode);
    Add("InstallMode", std::string(Engine::DeviceInfo::installModeName()));
    Add("InstallerName", Engine::DeviceInfo::installerName());
    Add("Device", Engine::DeviceInfo::deviceModel());
    // Outside VR the two headset parameters are left out altogether; in VR both are present and
    // read "Not found" while the head device is not valid.
    if (vrMode) {
        const Engine::HeadDeviceInfo& head = Engine::HeadsetRuntime::headDevice();
        Add("Headset", head.valid ? head.name : std::string("Not found"));
        Add("HeadsetManufacturer", head.valid ? head.manufacturer : std::string("Not found"));
    }
    Add("StorePlatform", std::string("Quest"));
}

} // namespace Verrin::Analytics::CustomEvents
