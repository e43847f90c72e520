#pragma once
// What a binding reads and writes: properties found by path ("Name" or "Outer.Inner", as the source
// understands it). DataSourceTable is a ready-made source over getters and setters registered by name.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/uitk/UIValue.h"

namespace Engine::UIElements {

class IDataSource {
public:
    virtual ~IDataSource() = default;
    // False when the path names no readable property.
    virtual bool TryGetValue(std::string_view path, UIValue& out) const = 0;
    // False when the path names no writable property or the value's kind does not fit it.
    virtual bool TrySetValue(std::string_view path, const UIValue& value) = 0;
    virtual bool HasProperty(std::string_view path) const = 0;
};

class DataSourceTable : public IDataSource {
public:
    using Getter = std::function<UIValue()>;
    // Returns false to refuse the value.
    using Setter = std::function<bool(const UIValue&)>;

    // Registers (or replaces) a property; a property without a setter is read-only.
    void Add(std::string name, Getter getter, Setter setter = nullptr);
    template <class T>
    void AddTyped(std::string name, std::function<T()> get, std::function<void(T)> set = nullptr) {
        Setter setter;
        if (set)
            setter = [set](const UIValue& v) {
                if (!std::holds_alternative<T>(v)) return false;
                set(std::get<T>(v));
                return true;
            };
        Add(std::move(name), [get] { return UIValue(get()); }, std::move(setter));
    }

    bool TryGetValue(std::string_view path, UIValue& out) const override;
    bool TrySetValue(std::string_view path, const UIValue& value) override;
    bool HasProperty(std::string_view path) const override;

private:
    struct Entry {
        Getter get;
        Setter set;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> _entries;
};

} // namespace Engine::UIElements
