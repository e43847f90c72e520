#pragma once
// What the platform says about the application and the device: the application's version, the device
// model and its memory, how the application was installed and by which installer, and whether this is a
// development build. Scripted for tests and other targets; the defaults describe this build on a desktop
// machine.
#include <string>

namespace Engine {

enum class ApplicationInstallMode { Unknown = 0, Store = 1, DeveloperBuild = 2, Adhoc = 3, Enterprise = 4, Editor = 5 };

class DeviceInfo {
public:
    // The project's version unless set.
    static const std::string& appVersion();
    static void SetAppVersion(std::string version);
    static const std::string& deviceModel();
    static void SetDeviceModel(std::string model);
    static ApplicationInstallMode installMode();
    static void SetInstallMode(ApplicationInstallMode mode);
    // The install mode's name ("Store", "DeveloperBuild", ...).
    static const char* installModeName();
    static const char* Name(ApplicationInstallMode mode);
    // Empty when unknown.
    static const std::string& installerName();
    static void SetInstallerName(std::string name);
    // The device's system memory in megabytes (16384 unless set); above 0.
    static int systemMemorySize();
    static void SetSystemMemorySize(int megabytes);
    // Whether this is a development build: a build without NDEBUG unless set.
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    static void Reset();
};

} // namespace Engine
