#pragma once
// Greets the player in the mixed-reality room: a second of real time after its first frame (standing
// still while paused), once no other dialog is open, it opens the dialog with its title, message and
// one button, then waits until that dialog is closed. The dialog comes from the container at first
// use; without one nothing is shown (a warning is logged). Main thread only.
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/Lazy.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "packages/ui/IDialog.h"

namespace Verrin::WildWeave::Passthrough {

class PassthroughIntroDialog : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float StartDelay = 1.0f;

    PassthroughIntroDialog();
    static void CopyFields(const PassthroughIntroDialog& from, PassthroughIntroDialog& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    const std::string& Title() const noexcept { return _title; }
    void SetTitle(std::string value) { _title = std::move(value); }
    const std::string& Message() const noexcept { return _message; }
    void SetMessage(std::string value) { _message = std::move(value); }
    const std::string& Button() const noexcept { return _button; }
    void SetButton(std::string value) { _button = std::move(value); }

    // Whether the sequence has opened the dialog, and whether it has ended.
    bool HasOpened() const noexcept { return _opened; }
    bool HasEnded() const noexcept { return _ended; }

protected:
    void Start() override;

private:
    Engine::Routine ShowDialog();
    UI::IDialog* Dialog();

    std::string _title;
    std::string _message;
    std::string _button;
    Engine::DI::Lazy<UI::IDialog> _dialogService;
    Engine::Ref<UI::IDialog> _dialog;
    bool _opened = false;
    bool _ended = false;
};

} // namespace Verrin::WildWeave::Passthrough
