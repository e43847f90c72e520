/*
 * Simulates an on-screen keyboard whose text, status and active flag are changed by the Simulate
 * calls. The shared state holds the support flag and the latest keyboard, while callers keep their
 * own shared pointers and can read the result after it closes. Text is cut to the character limit
 * whenever it is set or extended.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

struct KeyboardState {
    bool supported = false;
    std::shared_ptr<TouchScreenKeyboard> current;
};

KeyboardState& K() { return EngineState::Get<KeyboardState>(TeardownRank::Services); }

} // namespace

bool TouchScreenKeyboard::isSupported() { return K().supported; }
void TouchScreenKeyboard::SetSupported(bool supported) { K().supported = supported; }

bool TouchScreenKeyboard::visible() {
    const auto& k = K().current;
    return k && k->_active && k->_status == TouchScreenKeyboardStatus::Visible;
}

TouchScreenKeyboard::TouchScreenKeyboard(std::string text, TouchScreenKeyboardOptions options)
    : _text(std::move(text)), _options(std::move(options)) {
    Limit();
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardOptions options) {
    // Checked before platform support, so a negative limit throws even where no keyboard could
    // open.
    if (options.characterLimit < 0) throw ArgumentOutOfRangeException("characterLimit", "The character limit must be 0 (none) or more.");
    if (!K().supported) {
        Log::Warning("This platform has no on-screen keyboard.");
        return nullptr;
    }
    // A keyboard that was already submitted is inactive and keeps its Done status.
    if (auto& old = K().current; old && old->_active) {
        old->_active = false;
        if (old->_status == TouchScreenKeyboardStatus::Visible) old->_status = TouchScreenKeyboardStatus::Canceled;
    }
    // The constructor is private, so std::make_shared could not call it.
    K().current = std::shared_ptr<TouchScreenKeyboard>(new TouchScreenKeyboard(std::move(text), std::move(options)));
    return K().current;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() { return K().current; }

void TouchScreenKeyboard::SetText(std::string text) {
    _text = std::move(text);
    Limit();
}

void TouchScreenKeyboard::SetActive(bool active) {
    if (active == _active) return;
    _active = active;
    // Just a Visible status turns into Canceled, so an outcome such as LostFocus survives hiding.
    // Showing again resets the status to Visible and keeps the text.
    if (!active && _status == TouchScreenKeyboardStatus::Visible) _status = TouchScreenKeyboardStatus::Canceled;
    if (active) _status = TouchScreenKeyboardStatus::Visible;
}

void TouchScreenKeyboard::SimulateTyping(std::string_view text) {
    if (!_active || _status != TouchScreenKeyboardStatus::Visible) throw InvalidOperationException("The keyboard is not taking input.");
    _text += text;
    Limit();
}

void TouchScreenKeyboard::SimulateSubmit() {
    if (!_active) throw InvalidOperationException("The keyboard is not showing.");
    _status = TouchScreenKeyboardStatus::Done;
    _active = false;
}

void TouchScreenKeyboard::SimulateCancel() {
    if (!_active) throw InvalidOperationException("The keyboard is not showing.");
    _status = TouchScreenKeyboardStatus::Canceled;
    _active = false;
}

void TouchScreenKeyboard::SimulateLoseFocus() {
    if (!_active) throw InvalidOperationException("The keyboard is not showing.");
    // The keyboard stays active, yet typing now throws and visible() is false because both require
    // the Visible status.
    _status = TouchScreenKeyboardStatus::LostFocus;
}

void TouchScreenKeyboard::Limit() {
    if (_options.characterLimit <= 0) return;
    int32_t count = 0;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        // Counts UTF-8 code points by skipping continuation bytes, so a cut never splits a
        // character. With a limit of 2, "aéb" takes four bytes; the count reaches 2 at é, and b at
        // index 3 triggers a resize to 3 bytes, leaving "aé".
        if ((static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) continue; // continuation byte
        if (count == _options.characterLimit) {
            _text.resize(i);
            return;
        }
        ++count;
    }
}

// Support goes back to false as well, so Open returns null until SetSupported(true) is called
// again.
void TouchScreenKeyboard::Reset() { K() = KeyboardState{}; }

} // namespace Engine
