#pragma once
// The explicit run-time type table. Reflection the game needs (a type chosen by a stored name, type
// tests, default instances, members by name) goes through it, and it knows only registered types:
// names read from saves or data resolve to nothing else.
//
// Each type registers once, usually at start-up, through TypeBuilder:
//
//   TypeBuilder<Fireball>("Verrin.Magic.Fireball", "Verrin.Magic")
//       .Base<Spell>().Implements<IDamageSource>().Factory()
//       .Field("speed", &Fireball::speed)
//       .Register();
//
// Look-ups never throw: an unknown name or type gives null (or an empty list). Registration is
// guarded by a lock, so look-ups from worker threads are safe; finish registering a type's bases
// before relying on tests through them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/core/TypeInfo.h"

namespace Engine {

class TypeRegistry {
public:
    // InvalidOperationException when the type, its stored name or one of its aliases is registered
    // already; ArgumentException for an empty full name.
    static const TypeInfo& Register(TypeInfo info);

    // By stored name: "<full name>, <package>" (anything after a second top-level comma, such as a
    // version, is ignored), or a full name alone, which resolves when exactly one registered type has
    // it. Aliases resolve too. Null when nothing matches.
    static const TypeInfo* Find(std::string_view storedName) noexcept;
    static TypeId FindId(std::string_view storedName) noexcept;
    // Every registered type whose simple or full name equals name, in registration order.
    static std::vector<const TypeInfo*> FindByName(std::string_view name);

    static const TypeInfo* Get(TypeId type) noexcept;
    template <class T>
    static const TypeInfo* Get() noexcept {
        return Get(TypeId::Of<T>());
    }
    static bool IsRegistered(TypeId type) noexcept { return Get(type) != nullptr; }
    // All registered types, in registration order.
    static std::vector<const TypeInfo*> Types();

    // True for the same type, or when target is reached through registered bases and interfaces.
    static bool IsAssignableTo(TypeId type, TypeId target) noexcept;
    // True when base is a proper base class of type (interfaces do not count).
    static bool IsSubclassOf(TypeId type, TypeId base) noexcept;
    // True when type is not the interface itself and implements it, directly or through a base.
    static bool Implements(TypeId type, TypeId interfaceType) noexcept;
    // The registered types assignable to target (target itself excluded), in registration order;
    // interfaces and abstract types only when includeAbstract.
    static std::vector<const TypeInfo*> DerivedTypes(TypeId target, bool includeAbstract = false);

    // instance (pointing at a complete `from`) seen as `to`; null when `to` is not reachable.
    static void* Cast(void* instance, TypeId from, TypeId to) noexcept;

    // A new instance of the type; null when it is not registered or has no factory.
    static std::shared_ptr<void> Create(TypeId type);
    // A new instance seen as Base; null when it is not registered, has no factory or is not a Base.
    template <class Base>
    static std::shared_ptr<Base> CreateAs(TypeId type) {
        std::shared_ptr<void> instance = Create(type);
        if (!instance) return nullptr;
        void* base = Cast(instance.get(), type, TypeId::Of<Base>());
        if (base == nullptr) return nullptr;
        return std::shared_ptr<Base>(std::move(instance), static_cast<Base*>(base));
    }

    // The registered full name, else the compiler's spelling; empty for the null type.
    static std::string FullName(TypeId type);
    // The simple name up to any back-quote, followed for generic types by "<", the friendly names of
    // the type arguments joined by ",", and ">". The compiler's spelling for unregistered types.
    static std::string FriendlyName(TypeId type);
};

} // namespace Engine
