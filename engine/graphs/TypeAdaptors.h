#pragma once
// Conversions between port types, keyed by (from type, to type). An edge whose two ports have
// different types is allowed only when a conversion is registered for that pair; processing then
// writes the converted value into the input. Register at start-up, before graphs are loaded.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/TypeId.h"
#include "engine/graphs/ValueOps.h"

namespace Engine::Graphs {

class TypeAdaptors {
public:
    using Convert = std::function<void(const void* from, void* to)>;

    // fn: To(const From&). InvalidOperationException when the pair has a conversion already.
    template <class From, class To, class F>
    static void Register(F fn) {
        static_assert(std::is_invocable_r_v<To, F&, const From&>, "the conversion must map const From& to To");
        ValueOpsOf<From>();
        ValueOpsOf<To>();
        RegisterErased(TypeId::Of<From>(), TypeId::Of<To>(),
                       [fn = std::move(fn)](const void* from, void* to) mutable {
                           *static_cast<To*>(to) = fn(*static_cast<const From*>(from));
                       });
    }
    static void RegisterErased(TypeId from, TypeId to, Convert convert);

    // Null when no conversion is registered; the pointer stays valid until Reset.
    static const Convert* Find(TypeId from, TypeId to) noexcept;
    // Same type, or a registered conversion.
    static bool CanConnect(TypeId from, TypeId to) noexcept { return from == to || Find(from, to) != nullptr; }

    // Drops every conversion (tests).
    static void Reset();
};

} // namespace Engine::Graphs
