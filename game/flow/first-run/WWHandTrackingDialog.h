#pragma once
// The dialog shown while the headset's hand tracking is on. Each frame it reads the runtime's hand
// tracking flag; when it changes, the dialog opens (title and message, no buttons) as tracking comes on
// and closes as it goes off, and the hand models are hidden while tracking is on and shown while it is
// off. A second after its first frame (real time that stands still while paused) it waits for the
// dialog to be closed, then enables the WWVoiceRecognitionDialog on its object.
//
// The dialog is taken from the container at first use: the display is a copy made in the loaded scene.
// Without one, only the hand models follow the flag. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Lazy.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/ui/IDialog.h"

namespace Verrin::WildWeave::FirstRun {

class WWHandTrackingDialog : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float VoiceDialogDelay = 1.0f;

    WWHandTrackingDialog();
    static void CopyFields(const WWHandTrackingDialog& from, WWHandTrackingDialog& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetText(std::string title, std::string message) {
        _title = std::move(title);
        _message = std::move(message);
    }
    void SetHands(std::vector<Engine::Handle<Engine::SceneObject>> hands) { _hands = std::move(hands); }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine EnableVoiceRecognitionDialog();
    UI::IDialog* Dialog();

    std::string _title;
    std::string _message;
    std::vector<Engine::Handle<Engine::SceneObject>> _hands;
    Engine::DI::Lazy<UI::IDialog> _dialogService;
    Engine::Ref<UI::IDialog> _dialog;
    bool _wasHandTrackingEnabled = false;
};

} // namespace Verrin::WildWeave::FirstRun
