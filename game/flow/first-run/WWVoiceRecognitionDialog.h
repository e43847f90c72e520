#pragma once
// The voice-recognition dialog, left disabled on the hand-tracking dialog's object until that enables it.
// When it starts, and only if the player was wearing the voice ring this run, it opens the dialog with
// its title, message and buttons (when there is a dialog) and clears the flag. Nothing in the game sets
// the flag yet.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Lazy.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/first-run/VoiceRingSaveData.h"
#include "packages/ui/IDialog.h"

namespace Verrin::WildWeave::FirstRun {

class WWVoiceRecognitionDialog : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    WWVoiceRecognitionDialog();
    static void CopyFields(const WWVoiceRecognitionDialog& from, WWVoiceRecognitionDialog& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetText(std::string title, std::string message, std::vector<std::string> buttons) {
        _title = std::move(title);
        _message = std::move(message);
        Buttons = std::move(buttons);
    }

    std::vector<std::string> Buttons;

protected:
    void Start() override;

private:
    std::string _title;
    std::string _message;
    Engine::DI::Lazy<UI::IDialog> _dialog;
    std::shared_ptr<VoiceRingSaveData> _saveData;
};

} // namespace Verrin::WildWeave::FirstRun
