/*
 * Carries values between an element's property and a path of its data source, converting the kind
 * on the way. Both directions take the same steps: resolve the source, read both sides, convert to
 * the kind the receiving side holds now, then write. A step that fails ends the pass before the
 * later ones run. MarkDirty queues the binding on the owner's panel for a later load.
 */
#include "engine/uitk/DataBinding.h"

#include "engine/core/Log.h"
#include "engine/uitk/ConverterGroups.h"
#include "engine/uitk/IDataSource.h"
#include "engine/uitk/Panel.h"
#include "engine/uitk/VisualElement.h"

namespace Engine::UIElements {

void DataBinding::SetDataSourcePath(std::string path) {
    _path = std::move(path);
    MarkDirty();
}

void DataBinding::SetUpdateTrigger(BindingUpdateTrigger trigger) {
    _trigger = trigger;
    if (trigger == BindingUpdateTrigger::EveryUpdate) MarkDirty();
}

// While there is no owner, or the owner is in no panel, just the flag is set and nothing is queued
// here.
void DataBinding::MarkDirty() {
    _dirty = true;
    if (_owner != nullptr && _owner->panel() != nullptr) _owner->panel()->QueueBinding(*this);
}

// The status turns Failed on every call, but a message equal to the last one is not logged again,
// so a binding retried at every update does not flood the log. UpdateUI clears the remembered text
// when it succeeds, so the same error is logged anew after a recovery.
void DataBinding::Fail(const std::string& message) {
    _status = BindingStatus::Failed;
    if (message == _lastError) return;
    _lastError = message;
    Log::Error("Binding of '" + (_owner ? _owner->name() : std::string()) + "." + _property + "' to '" + _path +
               "': " + message);
}

namespace {
// A named group replaces the built-in conversions: when the group cannot convert the value,
// UIValues::Convert is not tried as a fallback.
bool Convert(const std::string& groupId, const UIValue& from, UIValueKind kind, UIValue& out, std::string& error) {
    if (!groupId.empty()) {
        const auto group = ConverterGroups::TryGetConverterGroup(groupId);
        if (!group) {
            error = "no converter group named '" + groupId + "' is registered";
            return false;
        }
        if (group->TryConvert(from, kind, out)) return true;
    } else if (UIValues::Convert(from, kind, out)) {
        return true;
    }
    error = std::string("cannot convert ") + UIValues::KindName(UIValues::KindOf(from)) + " to " +
            UIValues::KindName(kind);
    return false;
}
} // namespace

bool DataBinding::UpdateUI() {
    // Cleared before the work, so a MarkDirty made while the load runs is not lost.
    _dirty = false;
    if (_owner == nullptr) return false;
    if (_mode == BindingMode::ToSource) return true;
    // _appliedOnce is set after a successful write, so a once-only binding whose first load failed
    // can still be loaded by a later call.
    if (_mode == BindingMode::ToTargetOnce && _appliedOnce) return true;
    IDataSource* source = _owner->ResolvedDataSource();
    if (source == nullptr) {
        Fail("the element has no data source");
        return false;
    }
    UIValue value;
    if (!source->TryGetValue(_path, value)) {
        Fail("the data source has no property at this path");
        return false;
    }
    // The property's present value is read for its kind, which is what the source's value gets
    // converted to.
    UIValue current;
    if (!_owner->TryGetProperty(_property, current)) {
        Fail("the element has no such property");
        return false;
    }
    UIValue converted;
    std::string error;
    if (!Convert(_toUiGroup, value, UIValues::KindOf(current), converted, error)) {
        Fail(error);
        return false;
    }
    // Set without notifying, so that a two-way binding does not send the loaded value straight
    // back to the source.
    if (!_owner->TrySetProperty(_property, converted, false)) {
        Fail("the element refused the value '" + UIValues::ToString(converted) + "'");
        return false;
    }
    _status = BindingStatus::Applied;
    _appliedOnce = true;
    _lastError.clear();
    return true;
}

bool DataBinding::UpdateSource() {
    if (_owner == nullptr) return false;
    if (_mode != BindingMode::TwoWay && _mode != BindingMode::ToSource) return true;
    IDataSource* source = _owner->ResolvedDataSource();
    if (source == nullptr) {
        Fail("the element has no data source");
        return false;
    }
    UIValue current, sourceValue;
    if (!_owner->TryGetProperty(_property, current)) return false;
    // Read for its kind again. A DataSourceTable property that has a setter but no getter
    // therefore cannot be written through a binding.
    if (!source->TryGetValue(_path, sourceValue)) {
        Fail("the data source has no property at this path");
        return false;
    }
    UIValue converted;
    std::string error;
    if (!Convert(_toSourceGroup, current, UIValues::KindOf(sourceValue), converted, error)) {
        Fail(error);
        return false;
    }
    if (!source->TrySetValue(_path, converted)) {
        Fail("the data source refused the value '" + UIValues::ToString(converted) + "'");
        return false;
    }
    _status = BindingStatus::Applied;
    return true;
}

} // namespace Engine::UIElements
