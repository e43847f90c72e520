/*
 * Keeps the element tree together with each element's classes, style, callbacks and bindings. A
 * parent shares ownership of its children, and a child points back with a raw pointer. Changes to
 * the tree go through InsertChild and DetachChild, which use SetPanel to carry a change of panel
 * down the sub-tree and send the attach and detach events. Enabled state, display, font size and
 * data source are looked up by climbing the parents at each call, with nothing cached. Layout is
 * not run here: changes only mark the panel's layout dirty.
 */
#include "engine/uitk/VisualElement.h"

#include <algorithm>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/uitk/DataBinding.h"
#include "engine/uitk/EventDispatch.h"
#include "engine/uitk/IDataSource.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElementScheduler.h"

namespace Engine::UIElements {

VisualElement::VisualElement() = default;
VisualElement::VisualElement(std::string name) : _name(std::move(name)) {}

VisualElement::~VisualElement() {
    // Children and bindings are shared and may outlive this element, so their raw pointers back to
    // it are cleared.
    for (auto& child : _children) child->_parent = nullptr;
    for (auto& b : _bindings) b->_owner = nullptr;
    // An update may still hold our items (one of its items dropped us): they must not reach us.
    if (_scheduler)
        for (auto& item : _scheduler->_items) item->_element = nullptr;
}

// --- Classes ---

void VisualElement::AddToClassList(std::string_view className) {
    // Keeps the names in the list unique, which is why removal can stop at the first match.
    if (className.empty() || ClassListContains(className)) return;
    _classes.emplace_back(className);
}

void VisualElement::RemoveFromClassList(std::string_view className) {
    const auto it = std::find(_classes.begin(), _classes.end(), className);
    if (it != _classes.end()) _classes.erase(it);
}

bool VisualElement::ClassListContains(std::string_view className) const noexcept {
    return std::find(_classes.begin(), _classes.end(), className) != _classes.end();
}

void VisualElement::EnableInClassList(std::string_view className, bool enable) {
    if (enable)
        AddToClassList(className);
    else
        RemoveFromClassList(className);
}

void VisualElement::ToggleInClassList(std::string_view className) { EnableInClassList(className, !ClassListContains(className)); }

void VisualElement::ClearClassList() { _classes.clear(); }

// --- Tree ---

VisualElement* VisualElement::ElementAt(int index) const {
    if (index < 0 || index >= childCount()) throw ArgumentOutOfRangeException("index", "No child at that index.");
    return _children[static_cast<std::size_t>(index)].get();
}

int VisualElement::IndexOf(const VisualElement& child) const noexcept {
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == &child) return static_cast<int>(i);
    return -1;
}

void VisualElement::Add(std::shared_ptr<VisualElement> child) {
    // A type may name another element as its content container, and children added here land
    // there. HierarchyAdd and HierarchyInsert work on this element's own list instead.
    VisualElement* container = contentContainer();
    container->InsertChild(container->childCount(), std::move(child));
}

void VisualElement::Insert(int index, std::shared_ptr<VisualElement> child) { contentContainer()->InsertChild(index, std::move(child)); }

void VisualElement::HierarchyAdd(std::shared_ptr<VisualElement> child) { InsertChild(childCount(), std::move(child)); }

void VisualElement::HierarchyInsert(int index, std::shared_ptr<VisualElement> child) { InsertChild(index, std::move(child)); }

// Climbs from the descendant, so the cost is its depth and not the size of the tree. An element
// contains itself.
bool VisualElement::Contains(const VisualElement& descendant) const noexcept {
    for (const VisualElement* e = &descendant; e != nullptr; e = e->_parent)
        if (e == this) return true;
    return false;
}

void VisualElement::InsertChild(int index, std::shared_ptr<VisualElement> child) {
    if (!child) throw ArgumentNullException("child");
    // Also refuses adding an element to itself. A cycle would leave the walks up the parents
    // without an end.
    if (child->Contains(*this)) throw InvalidOperationException("An element cannot be added below itself.");
    if (child->_parent == this) {
        // Moving within the same parent.
        const int at = IndexOf(*child);
        // The index counts positions before the removal, hence the shift by one. With A B C D,
        // moving A to index 3 erases it, turns 3 into 2 and gives B C A D: A stands before D,
        // which was at 3. An index out of range is clamped here, not refused, and no attach or
        // detach events are sent.
        _children.erase(_children.begin() + at);
        index = std::clamp(index > at ? index - 1 : index, 0, childCount());
        _children.insert(_children.begin() + index, child);
        MarkLayoutDirty();
        return;
    }
    // Tested before the child leaves its old parent, so a bad index changes neither tree.
    if (index < 0 || index > childCount()) throw ArgumentOutOfRangeException("index", "Index out of the children's range.");
    if (child->_parent != nullptr) child->_parent->DetachChild(static_cast<std::size_t>(child->_parent->IndexOf(*child)));
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    // Comes after the child is linked in, so handlers of the attach event find it in its place
    // with its parent set.
    if (_panel != nullptr) child->SetPanel(_panel);
    MarkLayoutDirty();
}

void VisualElement::DetachChild(std::size_t index) {
    // The list may hold the last reference; this one keeps the child alive until the end of the
    // method.
    std::shared_ptr<VisualElement> child = _children[index];
    MarkLayoutDirty();
    // Sent while the child is still in the list and linked to its parent, so handlers of the
    // detach can still look up the tree.
    child->SetPanel(nullptr);
    // Handlers of the detach may have moved it already.
    const int now = IndexOf(*child);
    if (now >= 0) _children.erase(_children.begin() + now);
    child->_parent = nullptr;
}

void VisualElement::Remove(VisualElement& child) {
    VisualElement* holder = child._parent;
    // Accepts an own child as well as one in the content container, matching both ways of adding.
    // An element without a parent is refused too.
    if (holder != this && holder != contentContainer())
        throw ArgumentException("The element is not a child of this element.", "child");
    holder->DetachChild(static_cast<std::size_t>(holder->IndexOf(child)));
}

void VisualElement::RemoveAt(int index) {
    VisualElement* container = contentContainer();
    if (index < 0 || index >= container->childCount()) throw ArgumentOutOfRangeException("index", "No child at that index.");
    container->DetachChild(static_cast<std::size_t>(index));
}

void VisualElement::RemoveFromHierarchy() {
    if (_parent != nullptr) _parent->DetachChild(static_cast<std::size_t>(_parent->IndexOf(*this)));
}

void VisualElement::Clear() {
    // Reads the list again at each turn, as detach handlers may change it. Going from the back
    // avoids shifting the remaining children.
    VisualElement* container = contentContainer();
    while (!container->_children.empty()) container->DetachChild(container->_children.size() - 1);
}

void VisualElement::SetPanel(Panel* panel) {
    // Does not look at the children, relying on a sub-tree having the same panel as its top
    // element.
    if (_panel == panel) return;
    if (_panel != nullptr) {
        // The event goes out while the panel pointer is still set, so handlers can reach the panel
        // they are leaving. On joining, the pointer is set first for the same reason.
        DetachFromPanelEvent detach;
        SendEvent(detach);
        _panel->OnDetached(*this);
        _panel = nullptr;
    }
    if (panel != nullptr) {
        _panel = panel;
        panel->OnAttached(*this);
        AttachToPanelEvent attach;
        SendEvent(attach);
    }
    // Handlers may add or drop children during this loop: the index is checked against the current
    // size each time, and the shared pointer keeps the child alive through its call.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        auto keep = _children[i];
        keep->SetPanel(panel);
    }
}

// --- Queries ---

bool VisualElement::Matches(const VisualElement& e, std::string_view name, std::string_view className) noexcept {
    // An empty name or class accepts any element; when both are given, both must match.
    return (name.empty() || e._name == name) && (className.empty() || e.ClassListContains(className));
}

VisualElement* VisualElement::Q(std::string_view name, std::string_view className) {
    VisualElement* found = nullptr;
    // Returning false ends the visit, so the first match is kept.
    Visit([&](VisualElement& e) {
        if (Matches(e, name, className)) found = &e;
        return found == nullptr;
    });
    return found;
}

std::vector<VisualElement*> VisualElement::Query(std::string_view name, std::string_view className) {
    std::vector<VisualElement*> out;
    Visit([&](VisualElement& e) {
        if (Matches(e, name, className)) out.push_back(&e);
        return true;
    });
    return out;
}

// --- Style ---

Style& VisualElement::style() {
    // A caller may write through the returned reference unseen, so each access counts as a change,
    // even one that only reads. Fetch the style anew for each change: writing later through a kept
    // reference marks nothing.
    MarkLayoutDirty();
    return _style;
}

void VisualElement::SetDisplay(DisplayStyle display) {
    if (_style.display == display) return;
    _style.display = display;
    MarkLayoutDirty();
    // Tells the focus controller as if the element had left the panel, since a hidden element may
    // not take focus. Writing display through style() skips this step.
    if (display == DisplayStyle::None && _panel != nullptr) _panel->focusController().OnDetached(*this);
}

bool VisualElement::IsDisplayedInHierarchy() const noexcept {
    for (const VisualElement* e = this; e != nullptr; e = e->_parent)
        if (e->_style.display == DisplayStyle::None) return false;
    return true;
}

// The nearest size set wins, starting with the element's own; 20 applies when no ancestor sets
// one.
float VisualElement::ResolvedFontSize() const noexcept {
    for (const VisualElement* e = this; e != nullptr; e = e->_parent)
        if (e->_style.fontSize) return *e->_style.fontSize;
    return 20.0f;
}

bool VisualElement::enabledInHierarchy() const noexcept {
    for (const VisualElement* e = this; e != nullptr; e = e->_parent)
        if (!e->_enabled) return false;
    return true;
}

void VisualElement::SetEnabled(bool enabled) {
    // Changes this element's flag alone. Descendants count as disabled through enabledInHierarchy
    // and get their own state back when this one is enabled again.
    _enabled = enabled;
    if (!enabled && _panel != nullptr) _panel->focusController().OnDetached(*this);
}

void VisualElement::MarkLayoutDirty() noexcept {
    // Outside a panel there is nothing to mark; InsertChild marks the layout once the element has
    // joined one.
    if (_panel != nullptr) _panel->_layoutDirty = true;
}

void VisualElement::SetScrollingContent(bool vertical, bool horizontal, Vector2 offset) {
    _scrollVertical = vertical;
    _scrollHorizontal = horizontal;
    _scrollOffset = offset;
    MarkLayoutDirty();
}

// --- Focus ---

bool VisualElement::canGrabFocus() const noexcept {
    return _panel != nullptr && _focusable && enabledInHierarchy() && IsDisplayedInHierarchy();
}

void VisualElement::Focus() {
    if (_panel == nullptr) return;
    VisualElement* target = nullptr;
    // Tries the descendants first and falls back to the element itself. If none can take focus, it
    // stays where it was.
    if (_delegatesFocus) {
        Visit([&](VisualElement& e) {
            if (&e != this && e.canGrabFocus()) target = &e;
            return target == nullptr;
        });
    }
    if (target == nullptr && canGrabFocus()) target = this;
    if (target != nullptr) _panel->focusController().SwitchFocus(target);
}

void VisualElement::Blur() {
    // Checked first, so that blurring an element without focus does not take it from the one that
    // has it.
    if (_panel != nullptr && _panel->focusController().focusedElement() == this) _panel->focusController().SwitchFocus(nullptr);
}

bool VisualElement::HasFocus() const noexcept {
    return _panel != nullptr && _panel->focusController().focusedElement() == this;
}

// --- Data ---

void VisualElement::SetDataSource(std::shared_ptr<IDataSource> source) {
    _dataSource = std::move(source);
    // Descendants resolve their source by climbing to this element, so their bindings have to be
    // updated too. Those below a nearer source are marked as well, though their source is the
    // same.
    Visit([](VisualElement& e) {
        for (auto& b : e._bindings) b->MarkDirty();
        return true;
    });
}

IDataSource* VisualElement::ResolvedDataSource() const noexcept {
    // The nearest source wins. The raw pointer is owned by the element that holds the source, so
    // do not keep it across a SetDataSource.
    for (const VisualElement* e = this; e != nullptr; e = e->_parent)
        if (e->_dataSource) return e->_dataSource.get();
    return nullptr;
}

// --- Events ---

bool VisualElement::RemoveCallback(const void* type, bool trickle, const void* probe) {
    // Callbacks are stored with their types erased, so each entry brings its own function for
    // comparing its holder with the probe. One call removes one entry.
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it)
        if (it->type == type && it->trickle == trickle && it->equal(it->holder.get(), probe)) {
            _callbacks.erase(it);
            return true;
        }
    return false;
}

void VisualElement::InvokeCallbacks(EventBase& event, bool trickle) {
    // Counting first spares an allocation for elements with no matching callback.
    std::size_t matching = 0;
    for (const Callback& c : _callbacks)
        if (c.type == event.eventType() && c.trickle == trickle) ++matching;
    if (matching == 0) return;
    // A copy, so callbacks may register and unregister while the event runs.
    std::vector<Callback> run;
    run.reserve(matching);
    for (const Callback& c : _callbacks)
        if (c.type == event.eventType() && c.trickle == trickle) run.push_back(c);
    // A callback unregistered by an earlier one still runs this time, and one registered meanwhile
    // waits for the next event. An exception is logged and does not keep the others from running.
    // StopPropagation alone does not end this loop; only the immediate stop does.
    for (const Callback& c : run) {
        try {
            c.invoke(c.holder.get(), event);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        if (event.isImmediatePropagationStopped()) return;
    }
}

void VisualElement::SendEvent(EventBase& event) { EventDispatch::Dispatch(*this, event); }

void VisualElement::ExecuteDefaultAction(EventBase&) {}

// --- Scheduling ---

VisualElementScheduler& VisualElement::schedule() {
    if (!_scheduler) _scheduler = std::make_unique<VisualElementScheduler>(*this);
    return *_scheduler;
}

// --- Bindings ---

void VisualElement::SetBinding(std::string_view property, std::shared_ptr<DataBinding> binding) {
    if (!binding) throw ArgumentNullException("binding");
    // The value read is thrown away: reading is the test that the property exists. A type's
    // TryGetProperty must therefore answer for each property that is to be bound.
    UIValue probe;
    if (!TryGetProperty(property, probe))
        throw ArgumentException(std::string(typeName()) + " has no bindable property '" + std::string(property) + "'.",
                                "property");
    if (binding->_owner != nullptr && binding->_owner != this)
        throw InvalidOperationException("The binding already belongs to another element.");
    // Runs after the checks, so a refused binding leaves the old one in place. It keeps one
    // binding per property, which GetBinding relies on by returning the first match.
    ClearBinding(property);
    binding->_owner = this;
    binding->_property = std::string(property);
    binding->_status = BindingStatus::Pending;
    _bindings.push_back(binding);
    binding->MarkDirty();
}

DataBinding* VisualElement::GetBinding(std::string_view property) const noexcept {
    for (const auto& b : _bindings)
        if (b->_property == property) return b.get();
    return nullptr;
}

void VisualElement::ClearBinding(std::string_view property) {
    for (auto it = _bindings.begin(); it != _bindings.end(); ++it)
        if ((*it)->_property == property) {
            (*it)->_owner = nullptr;
            _bindings.erase(it);
            return;
        }
}

void VisualElement::ClearBindings() {
    // Others may still hold these bindings; without an owner they can be set on another element.
    for (auto& b : _bindings) b->_owner = nullptr;
    _bindings.clear();
}

// The base type has no bindable properties, so SetBinding throws for a type that does not override
// this.
bool VisualElement::TryGetProperty(std::string_view, UIValue&) const { return false; }
bool VisualElement::TrySetProperty(std::string_view, const UIValue&, bool) { return false; }

void VisualElement::NotifyPropertyChanged(std::string_view property) {
    // Passes a change made on the element back to its binding; a property without one is ignored.
    if (DataBinding* b = GetBinding(property)) b->UpdateSource();
}

void VisualElement::DescribeForDump(std::string&) const {}

} // namespace Engine::UIElements
