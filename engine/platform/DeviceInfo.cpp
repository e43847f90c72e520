/*
 * Holds a small record of application and device facts in EngineState, with a getter and a setter
 * over its fields. The record's member initialisers are the defaults, so a fresh record and a
 * reset one are the same. Setters write straight through, except that the memory size is checked
 * first.
 */
#include "engine/platform/DeviceInfo.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"

#ifndef WW_APP_VERSION
// Used when the build does not define the version itself.
#define WW_APP_VERSION "0.0.0"
#endif

namespace Engine {

namespace {

// Reset assigns a fresh Info, so a field added here needs an initialiser that is also its reset
// value.
struct Info {
    std::string appVersion = WW_APP_VERSION;
    std::string deviceModel = "Desktop PC";
    ApplicationInstallMode installMode = ApplicationInstallMode::DeveloperBuild;
    std::string installerName;
    int systemMemorySize = 16384;
#ifdef NDEBUG
    bool developmentBuild = false;
#else
    bool developmentBuild = true;
#endif
};

Info& I() { return EngineState::Get<Info>(TeardownRank::Services); }

} // namespace

// The string getters return references to the stored text, so a later setter or Reset changes what
// the holder sees; copy the string to keep the old value.
const std::string& DeviceInfo::appVersion() { return I().appVersion; }
void DeviceInfo::SetAppVersion(std::string version) { I().appVersion = std::move(version); }
const std::string& DeviceInfo::deviceModel() { return I().deviceModel; }
void DeviceInfo::SetDeviceModel(std::string model) { I().deviceModel = std::move(model); }
ApplicationInstallMode DeviceInfo::installMode() { return I().installMode; }
void DeviceInfo::SetInstallMode(ApplicationInstallMode mode) { I().installMode = mode; }
const char* DeviceInfo::installModeName() { return Name(I().installMode); }

const char* DeviceInfo::Name(ApplicationInstallMode mode) {
    switch (mode) {
    case ApplicationInstallMode::Unknown: return "Unknown";
    case ApplicationInstallMode::Store: return "Store";
    case ApplicationInstallMode::DeveloperBuild: return "DeveloperBuild";
    case ApplicationInstallMode::Adhoc: return "Adhoc";
    case ApplicationInstallMode::Enterprise: return "Enterprise";
    case ApplicationInstallMode::Editor: return "Editor";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The
    // switch has no default case, which lets compilers warn when a new enumerator is not handled.
    return "Unknown";
}

const std::string& DeviceInfo::installerName() { return I().installerName; }
void DeviceInfo::SetInstallerName(std::string name) { I().installerName = std::move(name); }
int DeviceInfo::systemMemorySize() { return I().systemMemorySize; }
void DeviceInfo::SetSystemMemorySize(int megabytes) {
    // Thrown before the write, so a refused size leaves the previous one in place.
    if (megabytes <= 0) throw ArgumentOutOfRangeException("megabytes", "The system memory is above 0 MB.");
    I().systemMemorySize = megabytes;
}
bool DeviceInfo::isDevelopmentBuild() { return I().developmentBuild; }
void DeviceInfo::SetDevelopmentBuild(bool development) { I().developmentBuild = development; }
void DeviceInfo::Reset() { I() = Info{}; }

} // namespace Engine
