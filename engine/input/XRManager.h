#pragma once
// The installed headset runtimes ("loaders") and the headset display. A loader is listed by name in
// the order of preference; initialising picks the first listed loader that starts (scripted per
// loader). With no active loader the game runs on a flat screen.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct XRLoader {
    std::string name;
    // Whether this runtime starts on this machine (scripted).
    bool starts = true;
};

class XRManager {
public:
    // Appends a loader; a second one of the same name throws ArgumentException.
    static void AddLoader(std::string name, bool starts = true);
    // Removes a listed loader (deinitialising it first when it is the active one).
    static bool TryRemoveLoader(std::string_view name);
    static std::vector<std::shared_ptr<const XRLoader>> loaders();

    // Starts the first listed loader that starts; false when none did. Does nothing when one is active.
    static bool InitializeLoader();
    static void DeinitializeLoader();
    static bool isInitializationComplete();
    // The running loader, or null.
    static std::shared_ptr<const XRLoader> activeLoader();

    // Whether frames go to the headset display (on while a loader runs, unless switched off).
    static bool isDeviceActive();
    static bool enabled();
    static void SetEnabled(bool enabled);

    static void Reset();
};

} // namespace Engine
