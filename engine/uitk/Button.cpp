/*
 * Funnels clicks and navigation submits into one default action that counts them and raises
 * `clicked`.
 */
#include "engine/uitk/Button.h"

#include "engine/core/Log.h"

namespace Engine::UIElements {

Button::Button() : Button(std::string()) {}

Button::Button(std::string text) : TextElement(std::move(text)) {
    AddToClassList(ussClassName);
    SetFocusable(true);
}

void Button::ExecuteDefaultAction(EventBase& event) {
    if (event.eventType() != ClickEvent::TypeId() && event.eventType() != NavigationSubmitEvent::TypeId()) return;
    if (!enabledInHierarchy()) return;
    // Counted first, so a handler that reads clickCount() already sees this click.
    ++_clicks;
    clicked.InvokeGuarded([](const std::exception& e) { Log::Exception(e); });
}

} // namespace Engine::UIElements
