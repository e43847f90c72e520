/*
 * Drives panels from two sides, the frame loop and input. Once a frame UpdatePanels pins the live
 * panels with strong references and calls Update on each, which ticks scheduled items, refreshes
 * queued bindings and lays the tree out. Input calls lay out first where they must pick, find the
 * element under the pointer or holding focus, and send it events. Handlers may change the tree,
 * drop the panel or call back in, so methods hold a reference to themselves and to the target, and
 * loops run over copied or swapped lists. Elements report attaching and detaching through
 * OnAttached and OnDetached, which keep the panel's lists in step with the tree.
 */
#include "engine/uitk/Panel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"
#include "engine/uitk/BoxLayout.h"
#include "engine/uitk/DataBinding.h"
#include "engine/uitk/UIInputModule.h"
#include "engine/uitk/UIDump.h"
#include "engine/uitk/VisualElement.h"
#include "engine/uitk/VisualElementScheduler.h"

namespace Engine::UIElements {

namespace {

void UpdatePanels();

// The live panels, updated once per frame from the loop.
struct PanelRegistry {
    // Weak, so being listed does not keep a panel alive. Dead entries stay until the next
    // UpdatePanels, so readers must lock each one.
    std::vector<std::weak_ptr<Panel>> panels;
    std::vector<std::shared_ptr<Panel>> running; // reused each frame
    FrameLoopHook hook{FrameLoopSteps::UpdateRoutines, Action::From(&UpdatePanels)};
};
PanelRegistry& Registry() { return EngineState::Get<PanelRegistry>(TeardownRank::SceneContent); }

void UpdatePanels() {
    UIInputModule::EnsureInstalled(); // back after the loop was replaced
    PanelRegistry& r = Registry();
    r.running.clear();
    for (auto& w : r.panels)
        if (auto p = w.lock()) r.running.push_back(std::move(p));
    r.panels.erase(std::remove_if(r.panels.begin(), r.panels.end(), [](const std::weak_ptr<Panel>& w) { return w.expired(); }),
                   r.panels.end());
    // Iterates the pinned copy because an update may create a panel, which grows r.panels. Such a
    // panel gets its first update in the next frame.
    for (auto& p : r.running) p->Update();
    // Drops the pins; a panel whose last owner let go during the loop is destroyed here.
    r.running.clear();
}

class RootElement final : public VisualElement {
public:
    RootElement() : VisualElement("root") {}
    const char* typeName() const noexcept override { return "Panel"; }
};

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

std::shared_ptr<Panel> Panel::Create(std::shared_ptr<PanelSettings> settings) {
    // The constructor is private, so make_shared cannot reach it. Null settings mean a default
    // PanelSettings.
    std::shared_ptr<Panel> panel(new Panel(settings ? std::move(settings) : std::make_shared<PanelSettings>()));
    PanelRegistry& r = Registry();
    r.hook.Ensure();
    UIInputModule::EnsureInstalled();
    r.panels.push_back(panel);
    // Attached here and not in the constructor, where no shared_ptr owns the panel yet and
    // shared_from_this would fail.
    panel->_root->SetPanel(panel.get());
    return panel;
}

std::vector<std::shared_ptr<Panel>> Panel::LivePanels() {
    std::vector<std::shared_ptr<Panel>> out;
    for (auto& w : Registry().panels)
        if (auto p = w.lock()) out.push_back(std::move(p));
    return out;
}

Panel::Panel(std::shared_ptr<PanelSettings> settings)
    : _settings(std::move(settings)), _root(std::make_shared<RootElement>()), _focus(*this) {
    _root->_style.width = _settings->referenceResolution().x;
    _root->_style.height = _settings->referenceResolution().y;
}

Panel::~Panel() {
    // Elements kept elsewhere must not point here any more.
    _root->Visit([](VisualElement& e) {
        // Clears the field directly, so nothing calls back into a panel that is being destroyed.
        e._panel = nullptr;
        return true;
    });
}

void Panel::SetPanelSettings(std::shared_ptr<PanelSettings> settings) {
    if (!settings) throw ArgumentNullException("settings");
    _settings = std::move(settings);
    _root->style().width = _settings->referenceResolution().x;
    _root->style().height = _settings->referenceResolution().y;
}

// Takes over the element's scheduled items and queues its bindings, so both start running with the
// next update.
void Panel::OnAttached(VisualElement& element) {
    if (element._scheduler)
        for (auto& item : element._scheduler->_items) _items.push_back(item);
    for (auto& b : element._bindings) {
        // RunBindings skips a binding that is not dirty, so the flag is what makes the value load
        // again on this panel.
        b->_dirty = true;
        QueueBinding(*b);
    }
    _layoutDirty = true;
}

// Forgets the element in focus, scheduled items and hover. Its queued bindings are left in place:
// RunBindings drops them when it sees that the owner is no longer on this panel.
void Panel::OnDetached(VisualElement& element) {
    _focus.OnDetached(element);
    if (element._scheduler && !element._scheduler->_items.empty())
        _items.erase(std::remove_if(_items.begin(), _items.end(),
                                    [&](const std::shared_ptr<ScheduledItem>& i) { return i->_element == &element; }),
                     _items.end());
    auto isInside = [&](const std::shared_ptr<VisualElement>& e) { return e.get() == &element; };
    _hovered.erase(std::remove_if(_hovered.begin(), _hovered.end(), isInside), _hovered.end());
    _layoutDirty = true;
}

void Panel::QueueBinding(DataBinding& binding) {
    // The flag keeps a binding in the queue at most once, however often it is marked.
    if (binding._queued) return;
    binding._queued = true;
    _dirtyBindings.push_back(binding.shared_from_this());
}

void Panel::Update() {
    const auto alive = shared_from_this(); // a handler may drop the panel
    // The order matters: bindings queued by scheduled items refresh in the same update, and layout
    // comes last so that it measures the result of both.
    RunScheduledItems();
    RunBindings();
    Layout();
}

void Panel::RunScheduledItems() {
    if (_items.empty()) return;
    // Whole milliseconds, rounded down: 1.2345 s gives 1234.
    const auto now = static_cast<int64_t>(std::floor(Time::unscaledTimeAsDouble() * 1000.0));
    // Ticks run over a copy because a callback may attach or detach elements, which edits _items.
    // An item added meanwhile first ticks at the next update.
    _running.assign(_items.begin(), _items.end());
    bool finished = false;
    for (auto& item : _running) {
        // An earlier callback in this pass may have detached the element or moved it to another
        // panel; the copy still lists its items.
        if (item->_element == nullptr || item->_element->panel() != this) continue;
        try {
            // False means the item is done. Removal waits until after the loop, and an exception
            // is logged so that the remaining items still tick.
            if (!item->Tick(now)) finished = true;
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    _running.clear();
    if (finished) {
        _items.erase(std::remove_if(_items.begin(), _items.end(), [](const std::shared_ptr<ScheduledItem>& i) { return i->_finished; }),
                     _items.end());
        // The element's scheduler keeps its own list, which OnAttached copies from. A finished
        // item left there would return to _items when the element is attached again.
        _root->Visit([](VisualElement& e) {
            if (e._scheduler) {
                auto& v = e._scheduler->_items;
                v.erase(std::remove_if(v.begin(), v.end(), [](const std::shared_ptr<ScheduledItem>& i) { return i->_finished; }), v.end());
            }
            return true;
        });
    }
}

void Panel::RunBindings() {
    if (_dirtyBindings.empty()) return;
    // Swapping leaves _dirtyBindings empty, so whatever is queued during this loop waits for the
    // next update. An EveryUpdate binding can therefore requeue itself without looping forever
    // here.
    _updating.swap(_dirtyBindings);
    for (auto& b : _updating) {
        // Cleared before the checks, so a skipped binding can be queued again later, and before
        // UpdateUI, so a change made during it is not lost.
        b->_queued = false;
        if (b->_owner == nullptr || b->_owner->panel() != this || !b->_dirty) continue;
        b->UpdateUI();
        // Loaded again at the next update for as long as it stays on this panel.
        if (b->_trigger == BindingUpdateTrigger::EveryUpdate) b->MarkDirty();
    }
    _updating.clear();
}

void Panel::Layout(bool force) {
    // A nested call from a geometry handler returns at once; the outer loop sees the dirty flag
    // and runs another pass.
    if ((!_layoutDirty && !force) || _layoutDepth > 0) return;
    ++_layoutDepth;
    // Geometry handlers (a list view filling its rows) may change the tree: lay out again, a few times.
    for (int pass = 0; pass < 4 && (_layoutDirty || force); ++pass) {
        // Cleared before the run so that a change made during it sets the flag again. Force buys
        // the first pass only. A tree that changes on every pass gets four, and the flag stays set
        // for the next call.
        _layoutDirty = false;
        force = false;
        ++_layoutPasses;
        BoxLayout::Run(*_root, _layoutPasses);
    }
    --_layoutDepth;
}

VisualElement* Panel::Pick(Vector2 p) const {
    // A non-finite position is how the settings say "not on the panel", so it hits nothing.
    if (!Finite(p)) return nullptr;
    VisualElement* found = nullptr;
    // Deepest, last-drawn first: walk children from the back.
    struct Walker {
        static VisualElement* Find(VisualElement& e, Vector2 p) {
            // Returns before the children are tried, so a hidden element hides its whole subtree
            // from picking.
            if (e.display() == DisplayStyle::None) return nullptr;
            for (std::size_t i = e.Children().size(); i-- > 0;)
                if (VisualElement* hit = Find(*e.Children()[i], p)) return hit;
            // Tested after the children, so a child reaching outside its parent can be hit, and an
            // element that ignores picking does not block its children. The far edges are
            // excluded: with neighbours at 0 to 100 and 100 to 200, x = 100 hits the second.
            const Rect r = e.worldBound();
            if (e.pickingMode() == PickingMode::Position && p.x >= r.xMin() && p.x < r.xMax() && p.y >= r.yMin() && p.y < r.yMax())
                return &e;
            return nullptr;
        }
    };
    found = Walker::Find(*_root, p);
    return found;
}

void Panel::PointerDown(Vector2 s, int32_t button) { PointerDownAtPanel(_settings->ScreenToPanelPosition(s), button); }
void Panel::PointerUp(Vector2 s, int32_t button) { PointerUpAtPanel(_settings->ScreenToPanelPosition(s), button); }
void Panel::PointerMove(Vector2 s) { PointerMoveAtPanel(_settings->ScreenToPanelPosition(s)); }
void Panel::Wheel(Vector2 s, Vector2 delta) { WheelAtPanel(_settings->ScreenToPanelPosition(s), delta); }

void Panel::PointerDownAtPanel(Vector2 position, int32_t button) {
    const auto alive = shared_from_this(); // a handler may drop the panel
    Layout();
    // Brings hover up to date before the press. Its handlers may change the tree, so the target is
    // picked afterwards.
    PointerMoveAtPanel(position);
    VisualElement* target = Pick(position);
    if (target == nullptr) {
        _pressed.reset();
        _lastPressTarget.reset();
        return;
    }
    _pressed = target->weak_from_this();
    // Holds the element while its own handlers run, since they may remove it from the tree.
    auto keep = target->weak_from_this().lock();
    const double now = Time::unscaledTimeAsDouble();
    // Each press is compared with the one before it. On one element and button, presses at 0.0,
    // 0.4 and 0.8 s count 1, 2, 3; one at 1.4 s is 0.6 s late and starts again at 1.
    const bool again = _lastPressTarget.lock() == keep && _lastPressButton == button && now - _lastPressTime <= doubleClickSeconds;
    _pressesInARow = again ? _pressesInARow + 1 : 1;
    _lastPressTarget = keep;
    _lastPressTime = now;
    _lastPressButton = button;
    PointerDownEvent down;
    down.position = position;
    down.button = button;
    down.clickCount = _pressesInARow;
    target->SendEvent(down);
    // Focus moves after the handlers have run, to the nearest element from the target upwards that
    // accepts it.
    for (VisualElement* e = target; e != nullptr; e = e->parent())
        if (e->canGrabFocus()) {
            e->Focus();
            break;
        }
}

void Panel::PointerUpAtPanel(Vector2 position, int32_t button) {
    const auto alive = shared_from_this(); // a handler may drop the panel
    Layout();
    VisualElement* target = Pick(position);
    auto pressed = _pressed.lock();
    // Any release uses up the press, even one that lands on nothing.
    _pressed.reset();
    if (target == nullptr) return;
    auto keep = target->weak_from_this().lock();
    PointerUpEvent up;
    up.position = position;
    up.button = button;
    target->SendEvent(up);
    // A handler of the up event may have taken the target off this panel; then no click follows.
    if (pressed && pressed.get() == target && target->panel() == this) {
        ClickEvent click;
        click.position = position;
        click.button = button;
        target->SendEvent(click);
    }
}

void Panel::PointerMoveAtPanel(Vector2 position) {
    const auto alive = shared_from_this(); // a handler may drop the panel
    Layout();
    VisualElement* target = Pick(position);
    _hoverScratch.clear();
    for (VisualElement* e = target; e != nullptr; e = e->parent())
        if (auto s = e->weak_from_this().lock()) _hoverScratch.push_back(std::move(s));
    // Root first, so enter events run from outside in, while the leave loop counts down from
    // inside out. Moving from root > A > B to root > C sends leave to B, then A, then enter to C.
    std::reverse(_hoverScratch.begin(), _hoverScratch.end());
    auto contains = [](const std::vector<std::shared_ptr<VisualElement>>& v, const VisualElement* e) {
        return std::any_of(v.begin(), v.end(), [e](const std::shared_ptr<VisualElement>& x) { return x.get() == e; });
    };
    for (std::size_t i = _hovered.size(); i-- > 0;)
        if (!contains(_hoverScratch, _hovered[i].get()) && _hovered[i]->panel() == this) {
            MouseLeaveEvent leave;
            leave.position = position;
            _hovered[i]->SendEvent(leave);
        }
    auto previous = std::move(_hovered);
    // Stored before the enter events, so OnDetached can take out an element that one of their
    // handlers removes.
    _hovered = _hoverScratch;
    for (auto& e : _hoverScratch)
        if (!contains(previous, e.get()) && e->panel() == this) {
            MouseEnterEvent enter;
            enter.position = position;
            e->SendEvent(enter);
        }
    if (target != nullptr) {
        PointerMoveEvent move;
        move.position = position;
        target->SendEvent(move);
    }
}

void Panel::WheelAtPanel(Vector2 position, Vector2 delta) {
    const auto alive = shared_from_this(); // a handler may drop the panel
    Layout();
    VisualElement* target = Pick(position);
    if (target == nullptr) return;
    auto keep = target->weak_from_this().lock();
    WheelEvent wheel;
    wheel.position = position;
    wheel.delta = delta;
    target->SendEvent(wheel);
}

void Panel::ClickAtPanel(Vector2 position) {
    const auto alive = shared_from_this(); // a handler may drop the panel
    // The release picks afresh, so a press handler that changes what lies at this position can
    // prevent the click.
    PointerDownAtPanel(position);
    PointerUpAtPanel(position);
}

VisualElement& Panel::NavigationTarget() const {
    VisualElement* f = _focus.focusedElement();
    // Without focus the root receives navigation events.
    return f != nullptr ? *f : *_root;
}

void Panel::NavigateMove(NavigationDirection direction) {
    const auto alive = shared_from_this(); // a handler may drop the panel
    Layout();
    VisualElement& target = NavigationTarget();
    auto keep = target.weak_from_this().lock();
    NavigationMoveEvent move;
    move.direction = direction;
    switch (direction) {
        case NavigationDirection::Left: move.move = Vector2(-1, 0); break;
        // Up is positive y here, the reverse of panel positions, where y grows downwards.
        case NavigationDirection::Right: move.move = Vector2(1, 0); break;
        case NavigationDirection::Up: move.move = Vector2(0, 1); break;
        case NavigationDirection::Down: move.move = Vector2(0, -1); break;
        default: break;
    }
    target.SendEvent(move);
    // Runs after the handlers and receives the same event object they saw.
    _focus.ApplyNavigation(move);
}

void Panel::NavigateSubmit() {
    const auto alive = shared_from_this(); // a handler may drop the panel
    VisualElement& target = NavigationTarget();
    auto keep = target.weak_from_this().lock();
    NavigationSubmitEvent submit;
    target.SendEvent(submit);
}

void Panel::NavigateCancel() {
    const auto alive = shared_from_this(); // a handler may drop the panel
    VisualElement& target = NavigationTarget();
    auto keep = target.weak_from_this().lock();
    NavigationCancelEvent cancel;
    target.SendEvent(cancel);
}

std::string Panel::Dump() const { return UIDump::Dump(*_root); }

} // namespace Engine::UIElements
