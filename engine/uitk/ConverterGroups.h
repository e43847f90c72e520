#pragma once
// Named groups of value converters that bindings refer to by name. A group holds at most one converter
// per (from kind, to kind) pair; a binding that names a group converts through it and falls back to
// the built-in rules for pairs the group lacks. Global groups are registered once at start-up (before
// the first document binds) and live until engine teardown. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/uitk/UIValue.h"

namespace Engine::UIElements {

class ConverterGroup {
public:
    explicit ConverterGroup(std::string id) : _id(std::move(id)) {}
    const std::string& id() const noexcept { return _id; }

    template <class From, class To>
    void AddConverter(std::function<To(const From&)> convert) {
        const UIValue probeFrom{From{}}, probeTo{To{}};
        _converters[{UIValues::KindOf(probeFrom), UIValues::KindOf(probeTo)}] = [convert](const UIValue& v) {
            return UIValue(convert(std::get<From>(v)));
        };
    }
    // Converts `from` to `kind`: through the group's converter for the pair, else the built-in rules.
    bool TryConvert(const UIValue& from, UIValueKind kind, UIValue& out) const;
    bool HasConverter(UIValueKind from, UIValueKind to) const noexcept;

private:
    std::string _id;
    std::map<std::pair<UIValueKind, UIValueKind>, std::function<UIValue(const UIValue&)>> _converters;
};

class ConverterGroups {
public:
    // Registers a group by its id; a second group with the same id is refused (ArgumentException).
    static void RegisterGlobalConverterGroup(std::shared_ptr<ConverterGroup> group);
    // Null when no group has that id.
    static std::shared_ptr<const ConverterGroup> TryGetConverterGroup(std::string_view id);
};

} // namespace Engine::UIElements
