#pragma once
// The walk of one event along its path (see UIEvents.h for the rules). Internal to the toolkit.
namespace Engine::UIElements {

class VisualElement;
class EventBase;

class EventDispatch {
public:
    static void Dispatch(VisualElement& target, EventBase& event);
};

} // namespace Engine::UIElements
