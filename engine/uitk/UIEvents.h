#pragma once
// The events of the toolkit. An event goes from the panel root down to its target (trickle-down
// callbacks), runs the target's callbacks, then climbs back up (bubble-up callbacks) when it bubbles;
// StopPropagation ends the walk after the current element, StopImmediatePropagation at once. The
// target's default action (a button's click, a scroll view's wheel) runs only when the walk was not
// stopped. FocusController::IgnoreEvent keeps the panel's own navigation from acting on a move.
// Events live for one dispatch: element pointers in them are not kept.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Delegate.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine::UIElements {

class VisualElement;

enum class PropagationPhase { None = 0, TrickleDown = 1, AtTarget = 2, BubbleUp = 3, DefaultAction = 4 };
enum class TrickleDown { NoTrickleDown = 0, TrickleDown = 1 };

class EventBase {
public:
    virtual ~EventBase() = default;
    const void* eventType() const noexcept { return _type; }
    virtual const char* typeName() const noexcept = 0;

    bool bubbles() const noexcept { return _bubbles; }
    bool tricklesDown() const noexcept { return _tricklesDown; }
    VisualElement* target() const noexcept { return _target; }
    VisualElement* currentTarget() const noexcept { return _currentTarget; }
    PropagationPhase propagationPhase() const noexcept { return _phase; }

    void StopPropagation() noexcept { _stopped = true; }
    void StopImmediatePropagation() noexcept { _stopped = _stoppedImmediate = true; }
    bool isPropagationStopped() const noexcept { return _stopped; }
    bool isImmediatePropagationStopped() const noexcept { return _stoppedImmediate; }
    // Whether the panel's focus handling was told to leave this event alone.
    bool isFocusIgnored() const noexcept { return _focusIgnored; }

protected:
    EventBase(const void* type, bool bubbles, bool tricklesDown) noexcept
        : _type(type), _bubbles(bubbles), _tricklesDown(tricklesDown) {}

private:
    friend class EventDispatch;
    friend class FocusController;
    const void* _type;
    bool _bubbles;
    bool _tricklesDown;
    bool _stopped = false;
    bool _stoppedImmediate = false;
    bool _focusIgnored = false;
    PropagationPhase _phase = PropagationPhase::None;
    VisualElement* _target = nullptr;        // frame-local
    VisualElement* _currentTarget = nullptr; // frame-local
};

// CRTP base giving each event type its own type identity.
template <class T>
class EventOf : public EventBase {
public:
    static const void* TypeId() noexcept { return Engine::Detail::TypeTagOf<T>(); }

protected:
    EventOf(bool bubbles, bool tricklesDown) noexcept : EventBase(TypeId(), bubbles, tricklesDown) {}
};

#define WW_UI_EVENT(Name, Bubbles, Trickles)                                       \
    const char* typeName() const noexcept override { return #Name; }              \
    Name() noexcept : EventOf<Name>(Bubbles, Trickles) {}

// Focus: FocusOut then Blur on the element losing it, FocusIn then Focus on the one gaining it.
// relatedTarget is the other element of the change (null when focus came from or went to nothing).
class FocusEventBase {
public:
    VisualElement* relatedTarget = nullptr; // frame-local
};
class FocusInEvent : public EventOf<FocusInEvent>, public FocusEventBase {
public:
    WW_UI_EVENT(FocusInEvent, true, true)
};
class FocusOutEvent : public EventOf<FocusOutEvent>, public FocusEventBase {
public:
    WW_UI_EVENT(FocusOutEvent, true, true)
};
class FocusEvent : public EventOf<FocusEvent>, public FocusEventBase {
public:
    WW_UI_EVENT(FocusEvent, false, true)
};
class BlurEvent : public EventOf<BlurEvent>, public FocusEventBase {
public:
    WW_UI_EVENT(BlurEvent, false, true)
};

// Pointer: positions in panel coordinates (x right, y down from the panel's top left).
class PointerEventBase {
public:
    Vector2 position;
    int32_t button = 0;
    int32_t pointerId = 0;
    // Presses in a row of one button on one element, each within Panel::doubleClickSeconds of the
    // last (unscaled time): 2 on a double click. Set on PointerDownEvent only.
    int32_t clickCount = 1;
};
class PointerDownEvent : public EventOf<PointerDownEvent>, public PointerEventBase {
public:
    WW_UI_EVENT(PointerDownEvent, true, true)
};
class PointerUpEvent : public EventOf<PointerUpEvent>, public PointerEventBase {
public:
    WW_UI_EVENT(PointerUpEvent, true, true)
};
class PointerMoveEvent : public EventOf<PointerMoveEvent>, public PointerEventBase {
public:
    WW_UI_EVENT(PointerMoveEvent, true, true)
};
// A press and release on the same element.
class ClickEvent : public EventOf<ClickEvent>, public PointerEventBase {
public:
    WW_UI_EVENT(ClickEvent, true, true)
};
// Sent to each element the pointer enters or leaves, outermost first; they do not bubble, so a
// trickle-down callback on an ancestor sees every one.
class MouseEnterEvent : public EventOf<MouseEnterEvent>, public PointerEventBase {
public:
    WW_UI_EVENT(MouseEnterEvent, false, true)
};
class MouseLeaveEvent : public EventOf<MouseLeaveEvent>, public PointerEventBase {
public:
    WW_UI_EVENT(MouseLeaveEvent, false, true)
};
class WheelEvent : public EventOf<WheelEvent>, public PointerEventBase {
public:
    WW_UI_EVENT(WheelEvent, true, true)
    Vector2 delta; // panel pixels; positive y scrolls down
};

// Navigation, sent to the focused element (the root when nothing has focus).
enum class NavigationDirection { None = 0, Left = 1, Up = 2, Right = 3, Down = 4, Next = 5, Previous = 6 };
class NavigationMoveEvent : public EventOf<NavigationMoveEvent> {
public:
    WW_UI_EVENT(NavigationMoveEvent, true, true)
    NavigationDirection direction = NavigationDirection::None;
    Vector2 move;
};
class NavigationSubmitEvent : public EventOf<NavigationSubmitEvent> {
public:
    WW_UI_EVENT(NavigationSubmitEvent, true, true)
};
class NavigationCancelEvent : public EventOf<NavigationCancelEvent> {
public:
    WW_UI_EVENT(NavigationCancelEvent, true, true)
};

// After a layout pass, to each element whose rectangle (in its parent) changed; does not bubble.
class GeometryChangedEvent : public EventOf<GeometryChangedEvent> {
public:
    WW_UI_EVENT(GeometryChangedEvent, false, false)
    Rect oldRect;
    Rect newRect;
};

// Sent to every element of a sub-tree that joins or leaves a panel, parent before children.
class AttachToPanelEvent : public EventOf<AttachToPanelEvent> {
public:
    WW_UI_EVENT(AttachToPanelEvent, false, false)
};
class DetachFromPanelEvent : public EventOf<DetachFromPanelEvent> {
public:
    WW_UI_EVENT(DetachFromPanelEvent, false, false)
};

// A field's value changed through its notifying setter.
template <class T>
class ChangeEvent : public EventOf<ChangeEvent<T>> {
public:
    const char* typeName() const noexcept override { return "ChangeEvent"; }
    ChangeEvent(T previous, T next) : EventOf<ChangeEvent<T>>(true, true), previousValue(std::move(previous)), newValue(std::move(next)) {}
    T previousValue;
    T newValue;
};

#undef WW_UI_EVENT

} // namespace Engine::UIElements
