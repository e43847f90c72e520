/*
 * Turns wheel events and a polled stick value into changes of one scroll view's vertical offset,
 * passing the horizontal offset through unchanged. The wheel arrives by a callback on the root,
 * the stick by a scheduled task that is made with the first view and paused or resumed as the
 * handler is disabled or enabled. The enabled flag governs the stick only; the wheel works from
 * construction to destruction.
 */
#include "game/menu/focus/ScrollViewHandler.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Time.h"

namespace Verrin::Menu {

using Engine::UIElements::ScrollView;
using Engine::UIElements::VisualElement;
using Engine::UIElements::WheelEvent;

namespace {

// Below this squared length the stick counts as at rest.
constexpr float DeadZoneSquared = 0.01f;

} // namespace

ScrollViewHandler::ScrollViewHandler(std::shared_ptr<VisualElement> root, std::shared_ptr<ScrollView> scrollView)
    : _root(root), _self(std::make_shared<ScrollViewHandler*>(this)) {
    if (root != nullptr)
        root->RegisterCallback(Engine::Delegate<void(WheelEvent&)>::From<&ScrollViewHandler::OnWheel>(this),
                               Engine::UIElements::TrickleDown::TrickleDown);
    // _actions is still unset here, but _enabled is false, so the new task stays paused without
    // looking up the stick.
    ChangeActiveScrollView(scrollView);
    _actions = Engine::InputSystem::actions();
}

ScrollViewHandler::~ScrollViewHandler() {
    *_self = nullptr;
    if (_scrollTask != nullptr) _scrollTask->Pause();
    // The callback holds a raw this, so it must go while the root lives, named by the same
    // delegate and phase as when it was added.
    if (const std::shared_ptr<VisualElement> root = _root.lock())
        root->UnregisterCallback(Engine::Delegate<void(WheelEvent&)>::From<&ScrollViewHandler::OnWheel>(this),
                                 Engine::UIElements::TrickleDown::TrickleDown);
}

Engine::InputAction* ScrollViewHandler::StickAction() const {
    const std::shared_ptr<Engine::InputActionAsset> actions = _actions.lock();
    Engine::InputActionMap* map = actions ? actions->FindActionMap(UiMap) : nullptr;
    return map != nullptr ? map->FindAction(ScrollStickAction) : nullptr;
}

void ScrollViewHandler::ChangeActiveScrollView(std::shared_ptr<ScrollView> scrollView) {
    _activeScrollView = scrollView;
    if (scrollView == nullptr) return;
    MakeUnfocusable(scrollView->verticalScroller());
    MakeUnfocusable(scrollView->horizontalScroller());
    // One task serves all later views; a second would apply the stick step twice a frame.
    if (_scrollTask != nullptr) return;
    // The task lives on the first view given; it steps whichever view is active.
    std::weak_ptr<ScrollViewHandler*> self = _self;
    // The action holds the cell weakly and reads the handler through it, so a run after
    // destruction finds nothing to call.
    _scrollTask = scrollView->schedule().Execute(Engine::Action::FromLambda(_self.get(), [self] {
        if (const std::shared_ptr<ScrollViewHandler*> handler = self.lock(); handler != nullptr && *handler != nullptr)
            (*handler)->OnTask();
    }));
    _scrollTask->Every(0);
    _scrollTask->Pause();
    if (_enabled && StickAction() != nullptr) _scrollTask->Resume();
}

void ScrollViewHandler::MakeUnfocusable(Engine::UIElements::Scroller& scroller) {
    for (VisualElement* element : {static_cast<VisualElement*>(&scroller), static_cast<VisualElement*>(&scroller.lowButton()),
                                   static_cast<VisualElement*>(&scroller.highButton()), static_cast<VisualElement*>(&scroller.slider()),
                                   scroller.slider().Q("dragger")}) {
        // The dragger comes from a query and may be missing.
        if (element == nullptr) continue;
        element->SetFocusable(false);
        element->SetTabIndex(-1);
    }
}

void ScrollViewHandler::Enable() {
    _enabled = true;
    if (_scrollTask != nullptr && StickAction() != nullptr) _scrollTask->Resume();
}

void ScrollViewHandler::Disable() {
    _enabled = false;
    _currentInput = Engine::Vector2::zero();
    if (_scrollTask != nullptr) _scrollTask->Pause();
}

void ScrollViewHandler::OnWheel(WheelEvent& wheel) {
    // Stopped before the view is looked up, so the wheel is swallowed even when no view is active.
    wheel.StopPropagation();
    const std::shared_ptr<ScrollView> view = _activeScrollView.lock();
    if (view == nullptr) return;
    const Engine::Vector2 offset = view->scrollOffset();
    view->SetScrollOffset({offset.x, offset.y + wheel.delta.y});
}

void ScrollViewHandler::OnTask() {
    const Engine::InputAction* stick = StickAction();
    // Performed carries the new value; cancelled (back at rest) brings it to zero.
    _currentInput = stick == nullptr ? Engine::Vector2::zero() : stick->ReadVector2();
    // Squared lengths avoid a root: a stick at 0.09 gives 0.0081 and is ignored.
    if (_currentInput.sqrMagnitude() < DeadZoneSquared) return;
    const std::shared_ptr<ScrollView> view = _activeScrollView.lock();
    if (view == nullptr) return;
    const Engine::Vector2 offset = view->scrollOffset();
    // Stick up is positive while the offset grows downwards, hence the minus: full up over a 0.02
    // second frame moves the offset by -16.
    view->SetScrollOffset({offset.x, offset.y + _currentInput.y * -ScrollSpeed * Engine::Time::unscaledDeltaTime()});
}

} // namespace Verrin::Menu
