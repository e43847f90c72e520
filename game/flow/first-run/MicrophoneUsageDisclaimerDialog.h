#pragma once
// The first-run request to use the microphone ("microphone-permission"). While the system has not
// granted the microphone permission the notice shows one button, and closing it asks the system; the
// notice is busy until the answer comes. A grant lets the microphone be used for the run (the session
// record raises its change); a denial, with or without "don't ask again", only ends the wait. When the
// permission is granted already it shows "Yes" and "No", and either closes it without a request.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/first-run/IDisclaimerDialog.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"

namespace Verrin::WildWeave::FirstRun {

class MicrophoneUsageDisclaimerDialog : public Engine::SceneComponent,
                                        public Engine::IInjectableComponent,
                                        public IDisclaimerDialog {
public:
    static constexpr const char* Identifier = "microphone-permission";

    MicrophoneUsageDisclaimerDialog();
    static void CopyFields(const MicrophoneUsageDisclaimerDialog& from, MicrophoneUsageDisclaimerDialog& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetText(std::string title, std::string message, std::string closeButtonShowPermission) {
        _title = std::move(title);
        _message = std::move(message);
        _closeButtonShowPermission = std::move(closeButtonShowPermission);
    }

    std::string SaveIdentifier() const override { return Identifier; }
    bool Busy() const override { return _busy; }
    void GetTextContent(std::string& title, std::string& message, std::vector<std::string>& buttons) override;
    void OnOpen() override {}
    void OnClose(int buttonIndex) override;

private:
    void OnGranted();

    std::string _title;
    std::string _message;
    std::string _closeButtonShowPermission;
    std::shared_ptr<Save::MicrophoneSettingsSessionSaveData> _microphoneSettingsSessionSaveData;
    bool _busy = false;
};

} // namespace Verrin::WildWeave::FirstRun
