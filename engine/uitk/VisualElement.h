#pragma once
// One element of a document's tree: a name, style classes, an inline style, a place in the tree and,
// after a layout pass, a rectangle. Elements are owned by their parent (shared_ptr children); a parent
// pointer and the panel pointer are plain back links, cleared when the element leaves. Code that keeps
// an element across frames keeps a shared_ptr (or weak_ptr) to it.
//
// Queries (Q, Query) look at the element itself and its whole sub-tree, depth first in child order.
// Callbacks are kept per event type and compared by their delegate, so UnregisterCallback with an
// equal delegate removes the first equal entry of the same phase. A callback that throws is logged
// and the dispatch goes on. Display none hides an element and its sub-tree from layout, picking,
// focus and the dump. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/uitk/Style.h"
#include "engine/uitk/UIEvents.h"
#include "engine/uitk/UIValue.h"

namespace Engine::UIElements {

class Panel;
class DataBinding;
class IDataSource;
class ScheduledItem;
class VisualElementScheduler;

enum class PickingMode { Position = 0, Ignore = 1 };

class VisualElement : public std::enable_shared_from_this<VisualElement> {
public:
    VisualElement();
    explicit VisualElement(std::string name);
    virtual ~VisualElement();
    VisualElement(const VisualElement&) = delete;
    VisualElement& operator=(const VisualElement&) = delete;

    // The type's name in dumps and template descriptions.
    virtual const char* typeName() const noexcept { return "VisualElement"; }

    const std::string& name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Style classes, in the order added; adding one twice keeps one.
    void AddToClassList(std::string_view className);
    void RemoveFromClassList(std::string_view className);
    bool ClassListContains(std::string_view className) const noexcept;
    void EnableInClassList(std::string_view className, bool enable);
    void ToggleInClassList(std::string_view className);
    void ClearClassList();
    const std::vector<std::string>& GetClasses() const noexcept { return _classes; }

    // --- Tree ---
    VisualElement* parent() const noexcept { return _parent; }
    Panel* panel() const noexcept { return _panel; }
    // Where Add puts children: the element itself, or an inner container (a scroll view's content).
    virtual VisualElement* contentContainer() noexcept { return this; }
    int childCount() const noexcept { return static_cast<int>(_children.size()); }
    VisualElement* ElementAt(int index) const;
    const std::vector<std::shared_ptr<VisualElement>>& Children() const noexcept { return _children; }
    int IndexOf(const VisualElement& child) const noexcept;
    // Adds to contentContainer(); a child that has a parent is moved. Adding an ancestor of this
    // element (or itself) is refused with InvalidOperationException; a null child with
    // ArgumentNullException.
    void Add(std::shared_ptr<VisualElement> child);
    void Insert(int index, std::shared_ptr<VisualElement> child);
    // Adds to this element itself, whatever its content container.
    void HierarchyAdd(std::shared_ptr<VisualElement> child);
    void HierarchyInsert(int index, std::shared_ptr<VisualElement> child);
    // Removes a direct child of this element or of its content container; ArgumentException when the
    // element is not one.
    void Remove(VisualElement& child);
    void RemoveAt(int index);
    void RemoveFromHierarchy();
    // Removes every child of the content container.
    void Clear();
    bool Contains(const VisualElement& descendant) const noexcept;
    // The element's shared_ptr (null for an element not made with make_shared).
    std::shared_ptr<VisualElement> self() { return weak_from_this().lock(); }

    // --- Queries ---
    // The first element of the sub-tree (this one included) with the name and the class; an empty
    // name or class matches any.
    VisualElement* Q(std::string_view name = {}, std::string_view className = {});
    template <class T>
    T* Q(std::string_view name = {}, std::string_view className = {}) {
        T* found = nullptr;
        Visit([&](VisualElement& e) {
            if (found == nullptr && Matches(e, name, className)) found = dynamic_cast<T*>(&e);
            return found == nullptr;
        });
        return found;
    }
    std::vector<VisualElement*> Query(std::string_view name = {}, std::string_view className = {});
    template <class T>
    std::vector<T*> QueryAll(std::string_view name = {}, std::string_view className = {}) {
        std::vector<T*> out;
        Visit([&](VisualElement& e) {
            if (Matches(e, name, className))
                if (T* t = dynamic_cast<T*>(&e)) out.push_back(t);
            return true;
        });
        return out;
    }
    // Depth first, this element first; the visitor returns false to stop.
    template <class F>
    bool Visit(F&& visitor) {
        if (!visitor(*this)) return false;
        for (std::size_t i = 0; i < _children.size(); ++i) {
            auto keep = _children[i];
            if (!keep->Visit(visitor)) return false;
        }
        return true;
    }

    // --- Style and display ---
    const Style& style() const noexcept { return _style; }
    // The style as read, without asking for a layout (on a non-const element too).
    const Style& resolvedStyle() const noexcept { return _style; }
    // Writable style; asks the panel for a new layout.
    Style& style();
    DisplayStyle display() const noexcept { return _style.display; }
    void SetDisplay(DisplayStyle display);
    // Displayed when neither the element nor any ancestor has display none.
    bool IsDisplayedInHierarchy() const noexcept;
    float ResolvedFontSize() const noexcept;

    PickingMode pickingMode() const noexcept { return _pickingMode; }
    void SetPickingMode(PickingMode mode) noexcept { _pickingMode = mode; }

    bool enabledSelf() const noexcept { return _enabled; }
    bool enabledInHierarchy() const noexcept;
    void SetEnabled(bool enabled);

    // --- Focus ---
    bool focusable() const noexcept { return _focusable; }
    void SetFocusable(bool focusable) noexcept { _focusable = focusable; }
    // -1 leaves the element out of tab order and navigation; 0 in tree order after positive ones.
    int32_t tabIndex() const noexcept { return _tabIndex; }
    void SetTabIndex(int32_t index) noexcept { _tabIndex = index; }
    // A focus request hands focus on to the first focusable element inside.
    bool delegatesFocus() const noexcept { return _delegatesFocus; }
    void SetDelegatesFocus(bool delegates) noexcept { _delegatesFocus = delegates; }
    // Focusable, enabled and displayed, in a panel (the tab index only matters to navigation).
    bool canGrabFocus() const noexcept;
    // Gives this element (or, when it delegates, its first focusable descendant) the panel's focus;
    // nothing when it cannot take focus.
    void Focus();
    // Takes the focus away when this element has it.
    void Blur();
    bool HasFocus() const noexcept;

    // --- Data ---
    std::any& userData() noexcept { return _userData; }
    const std::any& userData() const noexcept { return _userData; }
    void SetUserData(std::any data) { _userData = std::move(data); }
    const std::shared_ptr<IDataSource>& dataSource() const noexcept { return _dataSource; }
    void SetDataSource(std::shared_ptr<IDataSource> source);
    // The data source of this element or of its nearest ancestor that has one.
    IDataSource* ResolvedDataSource() const noexcept;

    // --- Layout results ---
    // The rectangle in the parent's box, and in panel coordinates (zero before the first layout).
    Rect layout() const noexcept { return _layout; }
    Rect worldBound() const noexcept { return _world; }
    // The content's own size (text); zero for a plain element.
    virtual Vector2 MeasureContent() const { return Vector2::zero(); }
    void MarkLayoutDirty() noexcept;

    // --- Events ---
    template <class TEvent>
    void RegisterCallback(const Delegate<void(TEvent&)>& callback, TrickleDown phase = TrickleDown::NoTrickleDown) {
        if (!callback) return;
        Callback c;
        c.type = TEvent::TypeId();
        c.trickle = phase == TrickleDown::TrickleDown;
        c.holder = std::make_shared<Delegate<void(TEvent&)>>(callback);
        c.invoke = [](const void* d, EventBase& e) { (*static_cast<const Delegate<void(TEvent&)>*>(d))(static_cast<TEvent&>(e)); };
        c.equal = [](const void* a, const void* b) {
            return *static_cast<const Delegate<void(TEvent&)>*>(a) == *static_cast<const Delegate<void(TEvent&)>*>(b);
        };
        _callbacks.push_back(std::move(c));
    }
    // Removes the first equal callback of that event type and phase; false when none was there.
    template <class TEvent>
    bool UnregisterCallback(const Delegate<void(TEvent&)>& callback, TrickleDown phase = TrickleDown::NoTrickleDown) {
        const Delegate<void(TEvent&)> probe = callback;
        return RemoveCallback(TEvent::TypeId(), phase == TrickleDown::TrickleDown, &probe);
    }
    std::size_t callbackCount() const noexcept { return _callbacks.size(); }
    // Dispatches along the path from the panel root (or the top of a detached tree) to this element.
    void SendEvent(EventBase& event);

    // --- Scheduling ---
    // Items scheduled on this element run from its panel's update while it is in a panel.
    VisualElementScheduler& schedule();

    // --- Bindings ---
    // Binds the element's property (by name: "value", "text", "index", ...) to the data source.
    // Replaces an earlier binding of that property. An unknown property is refused with
    // ArgumentException and nothing changes.
    void SetBinding(std::string_view property, std::shared_ptr<DataBinding> binding);
    DataBinding* GetBinding(std::string_view property) const noexcept;
    bool HasBinding(std::string_view property) const noexcept { return GetBinding(property) != nullptr; }
    void ClearBinding(std::string_view property);
    void ClearBindings();
    const std::vector<std::shared_ptr<DataBinding>>& bindings() const noexcept { return _bindings; }

    // Bindable properties. False when the element has no such property (or the value cannot be
    // taken); a set with notify raises the property's change event and writes bound sources.
    virtual bool TryGetProperty(std::string_view property, UIValue& out) const;
    virtual bool TrySetProperty(std::string_view property, const UIValue& value, bool notify);

    // Extra words of this element's line in the text dump (text, value, state).
    virtual void DescribeForDump(std::string& out) const;

    // Used by the scroll view: lays children out unbounded on the scrolled axes, moved by -offset.
    void SetScrollingContent(bool vertical, bool horizontal, Vector2 offset);
    bool scrollsVertically() const noexcept { return _scrollVertical; }
    bool scrollsHorizontally() const noexcept { return _scrollHorizontal; }
    Vector2 scrollContentOffset() const noexcept { return _scrollOffset; }

protected:
    // Runs at the target after the walk when it was not stopped.
    virtual void ExecuteDefaultAction(EventBase& event);
    // A notifying property change: writes the property's two-way binding back to its source.
    void NotifyPropertyChanged(std::string_view property);

private:
    friend class Panel;
    friend class EventDispatch;
    friend class BoxLayout;
    friend class BoxLayoutImpl;
    friend class DataBinding;

    struct Callback {
        const void* type = nullptr;
        bool trickle = false;
        std::shared_ptr<const void> holder;
        void (*invoke)(const void*, EventBase&) = nullptr;
        bool (*equal)(const void*, const void*) = nullptr;
    };
    static bool Matches(const VisualElement& e, std::string_view name, std::string_view className) noexcept;
    bool RemoveCallback(const void* type, bool trickle, const void* probe);
    void InvokeCallbacks(EventBase& event, bool trickle);
    void InsertChild(int index, std::shared_ptr<VisualElement> child);
    void DetachChild(std::size_t index);
    void SetPanel(Panel* panel);

    std::string _name;
    std::vector<std::string> _classes;
    Style _style;
    VisualElement* _parent = nullptr;
    Panel* _panel = nullptr;
    std::vector<std::shared_ptr<VisualElement>> _children;
    std::vector<Callback> _callbacks;
    PickingMode _pickingMode = PickingMode::Position;
    bool _enabled = true;
    bool _focusable = false;
    bool _delegatesFocus = false;
    int32_t _tabIndex = 0;
    std::any _userData;
    std::shared_ptr<IDataSource> _dataSource;
    std::unique_ptr<VisualElementScheduler> _scheduler;
    std::vector<std::shared_ptr<DataBinding>> _bindings;
    bool _scrollVertical = false;
    bool _scrollHorizontal = false;
    Vector2 _scrollOffset;
    // Layout state.
    Rect _layout;
    Rect _world;
    Vector2 _measured;
    uint32_t _measureStamp = 0;
};

} // namespace Engine::UIElements
