#pragma once
// Typing instead of speaking: a press of "default/TypeToTalk" opens the on-screen keyboard (when the
// voice text box is enabled in the "microphone" record and no keyboard is open), and the text
// submitted on the keyboard this handler opened enters the voice road as a finished sentence of type
// Keyboard, lower-cased (invariant) and trimmed. While the game is paused the sentence waits and is
// raised 0.2 s after the pause ends. A handler without the action switches itself off as it is created.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/MicSaveData.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/screen/IOnScreenKeyboard.h"

namespace Verrin::WildWeave::Speech {

class VRVoiceTextInputHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float PausedDelay = 0.2f;

    VRVoiceTextInputHandler();
    static void CopyFields(const VRVoiceTextInputHandler& from, VRVoiceTextInputHandler& to);
    void InjectMembers(Engine::DI::Injector& in) override;
    // The services when no container injects them; set before the component wakes.
    void SetReferences(std::shared_ptr<Input::IInputAction_Boolean> inputAction,
                       std::shared_ptr<Input::IOnScreenKeyboard> keyboard,
                       std::shared_ptr<Save::MicSaveData> micSaveData) {
        _inputAction = std::move(inputAction);
        _keyboard = std::move(keyboard);
        _micSaveData = std::move(micSaveData);
    }

    int32_t KeyboardID() const noexcept { return _keyboardID; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTypeToTalk(Input::IInputAction_Boolean& sender, Input::InputSource fromSource);
    void OnSubmitted(int32_t id, const std::string& text);

    std::shared_ptr<Input::IInputAction_Boolean> _inputAction;
    std::shared_ptr<Input::IOnScreenKeyboard> _keyboard;
    std::shared_ptr<Save::MicSaveData> _micSaveData;
    int32_t _keyboardID = -1;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Speech
