/*
 * Wraps the single-line platform keyboard in an id-based session. Show opens it and draws a new
 * id, then either Close ends it from code or Tick polls its status and reports how the user ended
 * it. Both paths clear the held keyboard and id before raising their event, so each session ends
 * at most once. Without regular Tick calls, a submit or cancel goes unreported.
 */
#include "packages/input/screen/VanticTouchScreenKeyboard.h"

#include <string>

#include "engine/core/EngineState.h"
#include "engine/input/TouchScreenKeyboard.h"

namespace Verrin::Input {

namespace {
struct VanticTouchScreenKeyboardStaticState {
    int32_t keyboardCounter = 0;
};

// The counter is kept outside the object so that separate instances draw from one sequence of ids.
VanticTouchScreenKeyboardStaticState& VanticTouchScreenKeyboardStatics() {
    return Engine::EngineState::Get<VanticTouchScreenKeyboardStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

VanticTouchScreenKeyboard::VanticTouchScreenKeyboard() = default;
VanticTouchScreenKeyboard::~VanticTouchScreenKeyboard() = default;

bool VanticTouchScreenKeyboard::IsSupported() const { return Engine::TouchScreenKeyboard::isSupported(); }

// Asks the platform, not _keyboard, so the answer can differ from what this object holds until the
// next Tick.
bool VanticTouchScreenKeyboard::IsOpen() const { return Engine::TouchScreenKeyboard::visible(); }

int32_t VanticTouchScreenKeyboard::Show(const std::string& startText, const std::string&, ScreenRectInt) {
    if (!IsSupported()) return -1;
    Engine::TouchScreenKeyboardOptions options;
    options.type = Engine::TouchScreenKeyboardType::ASCIICapable;
    options.autocorrection = true;
    options.multiline = false;
    options.secure = false;
    options.alert = true;
    options.placeholder = "";
    options.characterLimit = 256;
    std::shared_ptr<Engine::TouchScreenKeyboard> keyboard = Engine::TouchScreenKeyboard::Open(startText, options);
    // Returning before the assignments leaves an earlier keyboard and its id in place and uses up
    // no number.
    if (keyboard == nullptr) return -1;
    _keyboard = std::move(keyboard);
    // Post-increment makes the first id 0 and leaves the counter at 1, so ids stay clear of the -1
    // that means none.
    _currentId = VanticTouchScreenKeyboardStatics().keyboardCounter++;
    return _currentId;
}

bool VanticTouchScreenKeyboard::Close(int32_t id) {
    // With id 3 current, Close(2) stops here, while Close(3) and Close(-1) go on.
    if (id >= 0 && id != _currentId) return false;
    if (_keyboard == nullptr) return false;
    // The local keeps the keyboard alive for SetActive while the members are already cleared, so a
    // handler that calls Show does not have its new session wiped afterwards.
    std::shared_ptr<Engine::TouchScreenKeyboard> keyboard = std::move(_keyboard);
    _keyboard = nullptr;
    _currentId = -1;
    keyboard->SetActive(false);
    DismissedEvent.Invoke(id);
    return true;
}

void VanticTouchScreenKeyboard::Tick() {
    if (_keyboard == nullptr) return;
    const int32_t id = _currentId;
    switch (_keyboard->status()) {
    case Engine::TouchScreenKeyboardStatus::Canceled:
        _keyboard = nullptr;
        _currentId = -1;
        CanceledEvent.Invoke(id);
        break;
    case Engine::TouchScreenKeyboardStatus::Done: {
        // The text is copied out first because the next line may release the last reference to the
        // keyboard.
        const std::string text = _keyboard->text();
        _keyboard = nullptr;
        _currentId = -1;
        SubmittedEvent.Invoke(id, text);
        break;
    }
    case Engine::TouchScreenKeyboardStatus::Visible:
    case Engine::TouchScreenKeyboardStatus::LostFocus:
        break;
    }
}

} // namespace Verrin::Input
