#pragma once
// A focusable text element that raises `clicked` on a click and on a navigation submit while it has
// focus, unless it is disabled or the event was stopped before reaching its default action.
#include "engine/core/CallbackList.h"
#include "engine/uitk/TextElement.h"

namespace Engine::UIElements {

class Button : public TextElement {
public:
    static constexpr const char* ussClassName = "ww-button";
    Button();
    explicit Button(std::string text);
    const char* typeName() const noexcept override { return "Button"; }

    CallbackList<void()> clicked;
    uint32_t clickCount() const noexcept { return _clicks; }

protected:
    void ExecuteDefaultAction(EventBase& event) override;

private:
    uint32_t _clicks = 0;
};

} // namespace Engine::UIElements
