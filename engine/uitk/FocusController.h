#pragma once
// The focus of one panel: which element has it, the change events, and the panel's own navigation.
// A navigation move that no handler told to be ignored (IgnoreEvent) moves the focus: Next and
// Previous along the tab order (elements with a positive tab index by index, then those with 0 in
// tree order; wrapping), Left, Right, Up and Down to the nearest focusable element that lies that way
// (ahead of it and overlapping its band across the move; nothing when none does). Main thread only.
#include <vector>

#include "engine/uitk/UIEvents.h"

namespace Engine::UIElements {

class Panel;
class VisualElement;

class FocusController {
public:
    explicit FocusController(Panel& panel) : _panel(panel) {}

    VisualElement* focusedElement() const noexcept { return _focused; }
    // Keeps the panel's navigation from acting on this event.
    void IgnoreEvent(EventBase& event) noexcept { event._focusIgnored = true; }

    // Moves the focus (null: to nothing), sending FocusOut and Blur, then FocusIn and Focus.
    void SwitchFocus(VisualElement* element);
    // The focusable elements in tab order.
    std::vector<VisualElement*> TabOrder() const;
    // The element a move from `from` in `direction` would focus; null when none.
    VisualElement* FindNext(VisualElement* from, NavigationDirection direction) const;

private:
    friend class Panel;
    friend class VisualElement;
    void ApplyNavigation(NavigationMoveEvent& event);
    // Called when an element leaves the panel: the focus inside it goes to nothing.
    void OnDetached(VisualElement& element);

    Panel& _panel;
    VisualElement* _focused = nullptr; // cleared when it leaves the panel
    int _switching = 0;
};

} // namespace Engine::UIElements
