#pragma once
// The annotations of a registered type or member: plain values (a section name, an order, a range)
// fixed when the type is registered, at most one of each annotation type, found by that type.
// Immutable once registered; reads are safe from any thread.
//
//     if (const TabOrder* order = info.annotations().Find<TabOrder>()) ...
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"

namespace Engine {

class Annotations {
public:
    // InvalidOperationException when an annotation of type A is there already.
    template <class A>
    void Add(A value) {
        using Stored = std::remove_cvref_t<A>;
        if (Has<Stored>())
            throw InvalidOperationException("The annotation '" + std::string(TypeId::Of<Stored>().CompilerName()) +
                                            "' is given twice.");
        _entries.push_back(Entry{TypeId::Of<Stored>(), std::make_shared<const Stored>(std::move(value))});
    }

    // The annotation of type A, or null.
    template <class A>
    const A* Find() const noexcept {
        const TypeId type = TypeId::Of<A>();
        for (const Entry& entry : _entries)
            if (entry.type == type) return static_cast<const A*>(entry.value.get());
        return nullptr;
    }
    template <class A>
    bool Has() const noexcept {
        return Find<A>() != nullptr;
    }

    std::size_t size() const noexcept { return _entries.size(); }
    bool empty() const noexcept { return _entries.empty(); }
    // The annotation types in the order they were given.
    std::vector<TypeId> types() const {
        std::vector<TypeId> result;
        result.reserve(_entries.size());
        for (const Entry& entry : _entries) result.push_back(entry.type);
        return result;
    }

private:
    struct Entry {
        TypeId type;
        std::shared_ptr<const void> value;
    };
    std::vector<Entry> _entries;
};

} // namespace Engine
