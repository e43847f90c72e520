#pragma once
// A panel: the root of one document's tree with its settings, focus, layout, schedulers and input.
// Panels made with Create are updated from the frame loop (after the update routines) while they
// live: scheduled items, then dirty bindings, then a layout pass when something changed (sending
// geometry-changed events). Tests may call Update or Layout directly.
//
// Input arrives in screen coordinates and goes through the settings' screen-to-panel mapping; the
// ...AtPanel forms take panel coordinates. A pointer press focuses the first focusable element at or
// above the picked one; press and release on the same element send a click. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/uitk/FocusController.h"
#include "engine/uitk/PanelSettings.h"
#include "engine/uitk/UIEvents.h"

namespace Engine::UIElements {

class VisualElement;
class DataBinding;
class ScheduledItem;

class Panel : public std::enable_shared_from_this<Panel> {
public:
    static std::shared_ptr<Panel> Create(std::shared_ptr<PanelSettings> settings = nullptr);
    // The panels alive now, in the order they were made.
    static std::vector<std::shared_ptr<Panel>> LivePanels();
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    VisualElement& visualTree() const noexcept { return *_root; }
    const std::shared_ptr<PanelSettings>& panelSettings() const noexcept { return _settings; }
    // Null settings are refused (ArgumentNullException); the root takes the new reference size.
    void SetPanelSettings(std::shared_ptr<PanelSettings> settings);
    FocusController& focusController() noexcept { return _focus; }

    // One update: scheduled items, dirty bindings, layout.
    void Update();
    // Runs the layout pass now when anything asked for one (or always, with force).
    void Layout(bool force = false);
    bool isLayoutDirty() const noexcept { return _layoutDirty; }
    uint32_t layoutPasses() const noexcept { return _layoutPasses; }

    // The top-most displayed, pickable element under a panel position; null when none.
    VisualElement* Pick(Vector2 panelPosition) const;

    // Input.
    void PointerDown(Vector2 screenPosition, int32_t button = 0);
    void PointerUp(Vector2 screenPosition, int32_t button = 0);
    void PointerMove(Vector2 screenPosition);
    void Wheel(Vector2 screenPosition, Vector2 delta);
    void PointerDownAtPanel(Vector2 position, int32_t button = 0);
    void PointerUpAtPanel(Vector2 position, int32_t button = 0);
    void PointerMoveAtPanel(Vector2 position);
    void WheelAtPanel(Vector2 position, Vector2 delta);
    // Press and release at one panel position.
    void ClickAtPanel(Vector2 position);
    static constexpr double doubleClickSeconds = 0.5;
    void NavigateMove(NavigationDirection direction);
    void NavigateSubmit();
    void NavigateCancel();

    // The visible tree as text (see UIDump).
    std::string Dump() const;

    // Internal: bindings and scheduled items of attached elements.
    void QueueBinding(DataBinding& binding);
    std::size_t scheduledItemCount() const noexcept { return _items.size(); }

private:
    friend class VisualElement;
    friend class VisualElementScheduler;
    explicit Panel(std::shared_ptr<PanelSettings> settings);
    void OnAttached(VisualElement& element);
    void OnDetached(VisualElement& element);
    void RunScheduledItems();
    void RunBindings();
    VisualElement& NavigationTarget() const;

    std::shared_ptr<PanelSettings> _settings;
    std::shared_ptr<VisualElement> _root;
    FocusController _focus;
    std::vector<std::shared_ptr<ScheduledItem>> _items;
    std::vector<std::shared_ptr<ScheduledItem>> _running; // reused each update
    std::vector<std::shared_ptr<DataBinding>> _dirtyBindings;
    std::vector<std::shared_ptr<DataBinding>> _updating; // reused each update
    std::vector<std::shared_ptr<VisualElement>> _hovered;
    std::vector<std::shared_ptr<VisualElement>> _hoverScratch;
    std::weak_ptr<VisualElement> _pressed;
    // The last press, for counting presses in a row.
    std::weak_ptr<VisualElement> _lastPressTarget;
    double _lastPressTime = 0.0;
    int32_t _lastPressButton = 0;
    int32_t _pressesInARow = 0;
    bool _layoutDirty = true;
    int _layoutDepth = 0;
    uint32_t _layoutPasses = 0;
};

} // namespace Engine::UIElements
