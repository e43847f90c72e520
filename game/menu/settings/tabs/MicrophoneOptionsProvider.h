#pragma once
// The choices of the "Active Microphone" row: "Default Device" (with the default device's name in
// brackets when there is one), then the capture devices as MicInput reports them (an absent list is
// empty). Ticked by its container: every 0.5 s of unscaled time it polls the devices and, when the
// list or the default changed, rebuilds its choices and raises OptionsChanged. Main thread only.
#include <string>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/Installer.h"
#include "engine/di/Interfaces.h"
#include "engine/di/ITickable.h"
#include "engine/scene/SceneComponent.h"
#include "game/menu/settings/IOptionsProvider.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::Menu::Settings {

class MicrophoneOptionsProvider final : public IOptionsProvider, public Engine::DI::ITickable, public Engine::DI::IDisposable {
public:
    using DiInterfaces = Engine::DI::Interfaces<IOptionsProvider>;
    static constexpr float PollIntervalSeconds = 0.5f;

    MicrophoneOptionsProvider();

    const std::vector<std::string>& GetOptions() const override { return _publishedOptions; }
    void Tick() override;
    // One tick of `unscaledSeconds`.
    void Advance(float unscaledSeconds);
    void Dispose() override {}

    static std::string DefaultDeviceLabel(const std::string& defaultName);

private:
    void Publish();

    std::vector<std::string> _lastOsDevices;
    std::vector<std::string> _publishedOptions;
    std::string _defaultMicName;
    std::string _defaultDeviceLabel;
    float _accum = 0.0f;
};

// Binds the provider (its interfaces and itself, one instance made at once) where the current platform
// lies in its mask. An installer component; the mask is editor data.
class MicrophoneOptionsProviderInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    MicrophoneOptionsProviderInstaller();
    void InstallBindings() override;

    void SetPlatformMask(WildWeave::PlatformMask mask) noexcept { _platformMask = mask; }
    // The platform checked; the running platform unless set.
    void SetPlatform(WildWeave::Platform platform) noexcept {
        _platform = platform;
        _platformSet = true;
    }
    static void CopyFields(const MicrophoneOptionsProviderInstaller& from, MicrophoneOptionsProviderInstaller& to) {
        to._platformMask = from._platformMask;
    }

private:
    friend void RegisterSettingsTabs();
    WildWeave::PlatformMask _platformMask;
    WildWeave::Platform _platform = static_cast<WildWeave::Platform>(0);
    bool _platformSet = false;
};

} // namespace Verrin::Menu::Settings
