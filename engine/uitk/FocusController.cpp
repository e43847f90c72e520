/*
 * Tracks which element of a panel has the focus and works out where navigation takes it.
 * ApplyNavigation gets a candidate from FindNext, which picks from TabOrder, and passes it to
 * SwitchFocus, which stores it and sends the events. The focus is held as a plain pointer, so
 * OnDetached has to run before an element that left the panel can be destroyed.
 */
#include "engine/uitk/FocusController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

void FocusController::SwitchFocus(VisualElement* element) {
    if (element == _focused) return;
    // An element of another panel, or one that cannot take the focus, is refused and the focus
    // stays where it is.
    if (element != nullptr && (element->panel() != &_panel || !element->canGrabFocus())) return;
    VisualElement* old = _focused;
    // Both elements are held until the events are sent, since a handler may drop them from the
    // tree.
    std::shared_ptr<VisualElement> keepOld = old ? old->weak_from_this().lock() : nullptr;
    std::shared_ptr<VisualElement> keepNew = element ? element->weak_from_this().lock() : nullptr;
    ++_switching;
    // Stored before any event goes out, so handlers already see the new focus and a nested
    // SwitchFocus starts from it.
    _focused = element;
    if (old != nullptr && old->panel() == &_panel) {
        FocusOutEvent out;
        out.relatedTarget = element;
        old->SendEvent(out);
        BlurEvent blur;
        blur.relatedTarget = element;
        old->SendEvent(blur);
    }
    // A handler of the focus-out may have moved the focus on already.
    if (element != nullptr && _focused == element) {
        FocusInEvent in;
        in.relatedTarget = old;
        element->SendEvent(in);
        // Checked again, because a FocusIn handler can move the focus as well.
        if (_focused == element) {
            FocusEvent focus;
            focus.relatedTarget = old;
            element->SendEvent(focus);
        }
    }
    --_switching;
}

void FocusController::OnDetached(VisualElement& element) {
    if (_focused != nullptr && element.Contains(*_focused)) SwitchFocus(nullptr);
}

// Both lists are gathered in tree order and the sort is stable, so equal indexes keep that order:
// A to D with indexes 0, 2, 1, 2 come out as C, B, D, A. Negative indexes are left out.
std::vector<VisualElement*> FocusController::TabOrder() const {
    std::vector<VisualElement*> positive, zero;
    _panel.visualTree().Visit([&](VisualElement& e) {
        if (e.display() == DisplayStyle::None) return true; // its sub-tree is skipped below
        if (e.canGrabFocus() && e.tabIndex() >= 0) (e.tabIndex() > 0 ? positive : zero).push_back(&e);
        return true;
    });
    std::stable_sort(positive.begin(), positive.end(),
                     [](const VisualElement* a, const VisualElement* b) { return a->tabIndex() < b->tabIndex(); });
    positive.insert(positive.end(), zero.begin(), zero.end());
    return positive;
}

VisualElement* FocusController::FindNext(VisualElement* from, NavigationDirection direction) const {
    const std::vector<VisualElement*> order = TabOrder();
    if (order.empty()) return nullptr;
    if (direction == NavigationDirection::Next || direction == NavigationDirection::Previous) {
        const auto it = std::find(order.begin(), order.end(), from);
        const int n = static_cast<int>(order.size());
        // With no focus, or one outside the tab order, Next enters at the first element and
        // Previous at the last.
        if (it == order.end()) return direction == NavigationDirection::Next ? order.front() : order.back();
        const int i = static_cast<int>(it - order.begin());
        // Previous adds n - 1 instead of subtracting 1, so the remainder is never negative: from 0
        // of 4 it gives 3, and Next from 3 gives 0.
        return order[static_cast<std::size_t>((i + (direction == NavigationDirection::Next ? 1 : n - 1)) % n)];
    }
    if (from == nullptr) return order.front();
    const Rect a = from->worldBound();
    const Vector2 ca = a.center();
    VisualElement* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (VisualElement* e : order) {
        if (e == from || e->Contains(*from) || from->Contains(*e)) continue;
        const Rect b = e->worldBound();
        const Vector2 cb = b.center();
        float along = 0.0f, across = 0.0f;
        switch (direction) {
            case NavigationDirection::Left: along = ca.x - cb.x; across = cb.y - ca.y; break;
            case NavigationDirection::Right: along = cb.x - ca.x; across = cb.y - ca.y; break;
            case NavigationDirection::Up: along = ca.y - cb.y; across = cb.x - ca.x; break;
            case NavigationDirection::Down: along = cb.y - ca.y; across = cb.x - ca.x; break;
            default: return nullptr;
        }
        // The centre has to lie more than half a unit ahead, which leaves out elements level with
        // this one.
        if (along <= 0.5f) continue;
        // Only what overlaps the element's band across the move counts as lying that way.
        const bool horizontal = direction == NavigationDirection::Left || direction == NavigationDirection::Right;
        const bool overlaps = horizontal ? (b.yMin() < a.yMax() && b.yMax() > a.yMin()) : (b.xMin() < a.xMax() && b.xMax() > a.xMin());
        if (!overlaps) continue;
        // Straight ahead wins over diagonal: the off-axis distance counts double.
        const float score = along + 2.0f * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = e;
        }
    }
    return best;
}

void FocusController::ApplyNavigation(NavigationMoveEvent& event) {
    if (event.isFocusIgnored() || event.direction == NavigationDirection::None) return;
    // When nothing lies that way the focus is kept; passing the null on would clear it.
    if (VisualElement* next = FindNext(_focused, event.direction)) SwitchFocus(next);
}

} // namespace Engine::UIElements
