#pragma once
// The type-erased state of one Bind... statement, filled in by its Binder and turned into
// bindings when the container next resolves or binds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/di/BindingId.h"

namespace Engine::DI {

class DiContainer;

// How long a binding keeps what it makes.
enum class Scope {
    Transient, // a new instance for every resolution
    Cached,    // one instance per binding, made at first use
    Single,    // as Cached, and the concrete type may be bound AsSingle only once per container
};

namespace detail {

using ErasedPtr = std::shared_ptr<void>;

enum class SourceKind { None, New, Instance, Method, Factory, Resolve, SubContainer };

struct ContractInfo {
    std::type_index type;
    // Turns a pointer to the concrete type into a pointer to this contract (adjusting for multiple
    // inheritance). Null when each contract is resolved on its own (FromResolve or
    // FromSubContainerResolve of several contracts without To<T>()).
    ErasedPtr (*cast)(const ErasedPtr&);
};

struct BindStatement {
    std::vector<ContractInfo> contracts;
    BindingId id;
    Scope scope = Scope::Transient;
    SourceKind source = SourceKind::None;
    std::type_index concreteType = typeid(void);
    bool concreteKnown = false;
    // Concrete mode: makes (or finds) the concrete instance, in the binding's own container.
    std::function<ErasedPtr(DiContainer& owner)> create;
    // Per-contract mode: makes the instance of one contract.
    std::function<ErasedPtr(DiContainer& owner, std::type_index contract)> createFor;
    // Called with the concrete instance (or the contract's, per contract) each time one is made.
    std::function<void(DiContainer& owner, void* instance)> onCreated;
    std::vector<std::type_index> whenInjectedInto;
    bool nonLazy = false;
    bool hasArguments = false;
    bool finalized = false;

    // "'Foo' as 'IFoo', 'IBar' with id \"x\"", for messages.
    std::string Describe() const;
    // Throws once the statement has been turned into bindings: a Binder kept past its statement.
    void CheckOpen() const;
    // Throws when the type or source changes after WithArguments or OnInstantiated, which depend on it.
    void CheckTypeChangeAllowed() const;
};

template <class From, class To>
ErasedPtr CastPtr(const ErasedPtr& p) {
    return std::static_pointer_cast<To>(std::static_pointer_cast<From>(p));
}

} // namespace detail
} // namespace Engine::DI
