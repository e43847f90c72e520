/*
 * Keeps the microphone choices in step with the devices by comparing each poll with the last one
 * seen. Tick feeds elapsed time to Advance, which rebuilds the list through Publish or swaps just
 * its first entry, then tells listeners. The installer decides by platform whether the provider is
 * bound.
 */
#include "game/menu/settings/tabs/MicrophoneOptionsProvider.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/speech/MicInput.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::Menu::Settings {

using WildWeave::Speech::MicInput;

std::string MicrophoneOptionsProvider::DefaultDeviceLabel(const std::string& defaultName) {
    return defaultName.empty() ? std::string("Default Device") : "Default Device (" + defaultName + ")";
}

// The label is built from _defaultMicName, so that member must stay declared before
// _defaultDeviceLabel.
MicrophoneOptionsProvider::MicrophoneOptionsProvider()
    : _lastOsDevices(MicInput::GetMicrophoneNames()), _defaultMicName(MicInput::GetDefaultMicrophone()),
      _defaultDeviceLabel(DefaultDeviceLabel(_defaultMicName)) {
    Publish();
}

void MicrophoneOptionsProvider::Publish() {
    _publishedOptions.clear();
    _publishedOptions.reserve(_lastOsDevices.size() + 1);
    _publishedOptions.push_back(_defaultDeviceLabel);
    _publishedOptions.insert(_publishedOptions.end(), _lastOsDevices.begin(), _lastOsDevices.end());
}

void MicrophoneOptionsProvider::Tick() { Advance(Engine::Time::unscaledDeltaTime()); }

void MicrophoneOptionsProvider::Advance(float unscaledSeconds) {
    _accum += unscaledSeconds;
    if (_accum < PollIntervalSeconds) return;
    // The remainder is dropped, so a single 1.7 s frame causes one poll, not three.
    _accum = 0.0f;
    std::vector<std::string> devices = MicInput::GetMicrophoneNames();
    std::string defaultName = MicInput::GetDefaultMicrophone();
    const bool sameDevices = devices == _lastOsDevices;
    const bool sameDefault = defaultName == _defaultMicName;
    if (sameDevices && sameDefault) return;
    if (!sameDefault) {
        _defaultMicName = std::move(defaultName);
        _defaultDeviceLabel = DefaultDeviceLabel(_defaultMicName);
    }
    if (sameDevices) {
        // Publish puts the default label first even with no devices, so front() exists.
        _publishedOptions.front() = _defaultDeviceLabel;
    } else {
        _lastOsDevices = std::move(devices);
        Publish();
    }
    // Raised after the list is updated, so a listener calling GetOptions gets the new choices.
    OptionsChanged.Invoke();
}

MicrophoneOptionsProviderInstaller::MicrophoneOptionsProviderInstaller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<MicrophoneOptionsProviderInstaller>(&MicrophoneOptionsProviderInstaller::CopyFields), true);
    (void)registered;
}

void MicrophoneOptionsProviderInstaller::InstallBindings() {
    // _platform counts only once SetPlatform has run; its initial 0 is never checked against the
    // mask.
    const WildWeave::Platform platform = _platformSet ? _platform : WildWeave::PlatformSpecificObject::CurrentPlatform();
    if (!_platformMask.Includes(platform)) return;
    Container().BindInterfacesAndSelfTo<MicrophoneOptionsProvider>().AsSingle().NonLazy();
}

} // namespace Verrin::Menu::Settings
