#pragma once
// A binding of one element property to a property path of the element's resolved data source.
// The source's value is loaded into the element when the binding is first applied (the panel update
// after the element joins a panel) and afterwards only when MarkDirty asks for it (or, with the
// EveryUpdate trigger, at every panel update, for values that change on their own); with a two-way
// or to-source mode a notifying change of the element's property is written to the source at once.
// Converter groups named with ApplyConverterGroupToUI / ...ToSource convert the value on the way.
//
// Bad input changes nothing and is logged once per cause: a path the source does not have, no data
// source, a converter group that is not registered, a value the property or source refuses. The
// binding then stays unresolved until it is marked dirty again. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/uitk/UIValue.h"

namespace Engine::UIElements {

class VisualElement;
class Panel;

enum class BindingMode { TwoWay = 0, ToSource = 1, ToTarget = 2, ToTargetOnce = 3 };

// When the source is loaded again after the first time.
enum class BindingUpdateTrigger { WhenDirty = 0, EveryUpdate = 1 };

enum class BindingStatus { Pending = 0, Applied = 1, Failed = 2 };

class DataBinding : public std::enable_shared_from_this<DataBinding> {
public:
    DataBinding() = default;
    explicit DataBinding(std::string dataSourcePath, BindingMode mode = BindingMode::TwoWay)
        : _path(std::move(dataSourcePath)), _mode(mode) {}

    const std::string& dataSourcePath() const noexcept { return _path; }
    void SetDataSourcePath(std::string path);
    BindingMode bindingMode() const noexcept { return _mode; }
    void SetBindingMode(BindingMode mode) noexcept { _mode = mode; }
    BindingUpdateTrigger updateTrigger() const noexcept { return _trigger; }
    void SetUpdateTrigger(BindingUpdateTrigger trigger);
    void ApplyConverterGroupToUI(std::string groupId) { _toUiGroup = std::move(groupId); }
    void ApplyConverterGroupToSource(std::string groupId) { _toSourceGroup = std::move(groupId); }
    // Applies the group both ways.
    void ApplyConverterGroup(std::string groupId) {
        _toUiGroup = groupId;
        _toSourceGroup = std::move(groupId);
    }

    // Asks for the source to be loaded into the element at the next panel update.
    void MarkDirty();
    bool isDirty() const noexcept { return _dirty; }
    BindingStatus status() const noexcept { return _status; }
    // The element and property it binds (null before SetBinding).
    VisualElement* owner() const noexcept { return _owner; }
    const std::string& property() const noexcept { return _property; }

    // Loads the source into the element now; false (logged) when it cannot.
    bool UpdateUI();
    // Writes the element's property to the source now; false (logged) when it cannot.
    bool UpdateSource();

private:
    friend class VisualElement;
    friend class Panel;
    void Fail(const std::string& message);

    std::string _path;
    BindingMode _mode = BindingMode::TwoWay;
    BindingUpdateTrigger _trigger = BindingUpdateTrigger::WhenDirty;
    std::string _toUiGroup;
    std::string _toSourceGroup;
    std::string _property;
    VisualElement* _owner = nullptr; // the element that holds this binding
    bool _dirty = true;
    bool _queued = false;
    bool _appliedOnce = false;
    BindingStatus _status = BindingStatus::Pending;
    std::string _lastError;
};

} // namespace Engine::UIElements
