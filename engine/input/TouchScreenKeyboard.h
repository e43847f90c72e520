#pragma once
// The platform's on-screen text keyboard as a scripted stand-in. At most one keyboard is open: opening
// another replaces it (the old one reads as canceled and inactive). The user's side is simulated by
// the feed: typing, submitting, cancelling, losing focus.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class TouchScreenKeyboardType { Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, EmailAddress = 7 };
enum class TouchScreenKeyboardStatus { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

struct TouchScreenKeyboardOptions {
    TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string placeholder;
    // Characters (code points) at most; 0 means no limit.
    int32_t characterLimit = 0;
};

class TouchScreenKeyboard {
public:
    static bool isSupported();
    static void SetSupported(bool supported);
    // An open keyboard is showing.
    static bool visible();

    // Null (with a warning) where the platform has no touch keyboard. A negative limit throws
    // ArgumentOutOfRangeException.
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, TouchScreenKeyboardOptions options = {});
    static std::shared_ptr<TouchScreenKeyboard> current();

    const std::string& text() const noexcept { return _text; }
    void SetText(std::string text);
    TouchScreenKeyboardStatus status() const noexcept { return _status; }
    const TouchScreenKeyboardOptions& options() const noexcept { return _options; }
    // Showing and taking input; SetActive(false) hides it (status Canceled unless already done).
    bool active() const noexcept { return _active; }
    void SetActive(bool active);

    // The user's side.
    void SimulateTyping(std::string_view text);
    void SimulateSubmit();
    void SimulateCancel();
    void SimulateLoseFocus();

    static void Reset();

private:
    TouchScreenKeyboard(std::string text, TouchScreenKeyboardOptions options);
    void Limit();

    std::string _text;
    TouchScreenKeyboardOptions _options;
    TouchScreenKeyboardStatus _status = TouchScreenKeyboardStatus::Visible;
    bool _active = true;
};

} // namespace Engine
