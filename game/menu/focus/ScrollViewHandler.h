#pragma once
// Scrolls a sub-menu's active scroll view by the mouse wheel and by the "Scroll Stick" action of the
// project-wide "UI" map. The wheel is caught on the way down at the sub-menu's root and stopped there,
// so the view's own wheel handling never adds to it. The stick scrolls 800 panel pixels per second at
// full deflection, in unscaled time (it works while the game is paused); below a length of 0.1 it does
// nothing. The engine's actions are read, not heard: while enabled, a task scheduled every frame on the
// first scroll view given takes the stick's value (a non-zero value as performed, zero as cancelled)
// and steps the offset; without the project-wide actions or the action there is no stick scrolling.
// The active view's scrollers are made unfocusable, so gamepad navigation never lands on a bar.
// Elements are kept weakly: the document owns its tree. Main thread only.
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/uitk/ScrollView.h"
#include "engine/uitk/VisualElementScheduler.h"

namespace Engine {
class InputAction;
class InputActionAsset;
}

namespace Verrin::Menu {

class ScrollViewHandler {
public:
    static constexpr float ScrollSpeed = 800.0f;
    static constexpr const char* UiMap = "UI";
    static constexpr const char* ScrollStickAction = "Scroll Stick";

    // Either may be null: no wheel callback without a root, no view to scroll until one is made active.
    ScrollViewHandler(std::shared_ptr<Engine::UIElements::VisualElement> root,
                      std::shared_ptr<Engine::UIElements::ScrollView> scrollView);
    ~ScrollViewHandler();
    ScrollViewHandler(const ScrollViewHandler&) = delete;
    ScrollViewHandler& operator=(const ScrollViewHandler&) = delete;

    void ChangeActiveScrollView(std::shared_ptr<Engine::UIElements::ScrollView> scrollView);
    void Enable();
    void Disable();

    Engine::UIElements::ScrollView* ActiveScrollView() const { return _activeScrollView.lock().get(); }
    bool IsEnabled() const noexcept { return _enabled; }

private:
    void OnWheel(Engine::UIElements::WheelEvent& wheel);
    void OnTask();
    // Null without the actions or the action.
    Engine::InputAction* StickAction() const;
    static void MakeUnfocusable(Engine::UIElements::Scroller& scroller);

    std::weak_ptr<Engine::UIElements::VisualElement> _root;
    std::weak_ptr<Engine::UIElements::ScrollView> _activeScrollView;
    Engine::Vector2 _currentInput;
    // The project-wide actions when the handler was made; the stick action is looked up in them at each use.
    std::weak_ptr<Engine::InputActionAsset> _actions;
    std::shared_ptr<Engine::UIElements::ScheduledItem> _scrollTask;
    // The task's action checks this, since the view may outlive the handler.
    std::shared_ptr<ScrollViewHandler*> _self;
    bool _enabled = false;
};

} // namespace Verrin::Menu
