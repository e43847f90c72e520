#pragma once
// The injection container: bindings by type and id, resolution through a chain of parent
// containers, instantiation with injection, and the kernel that drives the bound contracts.
//
// Ownership: containers live in shared_ptrs (DiContainer::Create, CreateSubContainer). What the
// container makes it owns through shared_ptrs and hands out as shared_ptrs; FromInstance of a raw
// pointer (an engine-owned object) does not take ownership. A child keeps its parent alive. Every
// container binds itself as DiContainer and IInstantiator, not owning. Services holding each other's
// shared_ptrs never go away: a back-reference belongs in a weak_ptr.
//
// Resolution looks in this container first and its parents after; the nearest container with a
// match wins, so a child's binding shadows its parent's. Lists combine every container searched,
// nearest first, each in binding order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/di/BindStatement.h"
#include "engine/di/BindingId.h"
#include "engine/di/DiException.h"
#include "engine/di/IFactory.h"
#include "engine/di/IInstantiator.h"
#include "engine/di/InjectContext.h"
#include "engine/di/InjectOptions.h"
#include "engine/di/Interfaces.h"
#include "engine/di/KernelMode.h"
#include "engine/di/NonOwning.h"
#include "engine/di/TypeName.h"

namespace Engine::DI {

class Installer;
class Kernel;
class Injector;
template <class T>
class Lazy;
template <class TConcrete, class... TContracts>
class Binder;

class DiContainer final : public IInstantiator, public std::enable_shared_from_this<DiContainer> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    struct Resolved {
        detail::ErasedPtr ptr; // points to the requested contract; may be null when a method provided nothing
        std::uint64_t sequence = 0; // order of creation, for disposal
        bool found = false;
    };

    DiContainer(Passkey, std::shared_ptr<DiContainer> owningParent, DiContainer* parent, KernelMode mode);
    ~DiContainer() override;
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    // A root container with its own kernel (the project context's).
    static std::shared_ptr<DiContainer> Create();
    // A child that sees this container's bindings and may shadow them.
    std::shared_ptr<DiContainer> CreateSubContainer(KernelMode mode = KernelMode::Inherit);
    // A child filled by `install` and made ready (queued injections and non-lazy bindings resolved);
    // with an attached kernel it is initialised at once when this container's kernel already is.
    std::shared_ptr<DiContainer> CreateSubContainer(const std::function<void(DiContainer&)>& install,
                                                    KernelMode mode = KernelMode::Attached);
    DiContainer* Parent() const noexcept { return _parent; }

    // ---- Binding (see Binder.h for the statement's calls) ----
    template <class... TContracts>
    auto Bind();
    // Binds T's declared interfaces (T::DiInterfaces) and the kernel contracts it implements.
    template <class T>
    auto BindInterfacesTo();
    template <class T>
    auto BindInterfacesAndSelfTo();
    // Execution order of T's kernel contracts: lower runs first; 0 by default.
    template <class T>
    void BindExecutionOrder(int order);

    // ---- Resolution ----
    // Throws MissingBindingException when nothing matches, DiException when several do.
    template <class T>
    std::shared_ptr<T> Resolve(const BindingId& id = {});
    template <class T>
    std::shared_ptr<T> Resolve(const InjectOptions& options);
    // Null when nothing matches.
    template <class T>
    std::shared_ptr<T> TryResolve(const BindingId& id = {});
    template <class T>
    bool HasBinding(const BindingId& id = {});
    // Every match, possibly none: from this container and its parents, or as `source` says.
    template <class T>
    std::vector<std::shared_ptr<T>> ResolveAll(const BindingId& id = {}, InjectSource source = InjectSource::Any);
    template <class T>
    Lazy<T> ResolveLazy(const BindingId& id = {});

    // ---- Instantiation and injection ----
    // Constructs T from its declared inject constructor (T::InjectConstructor) followed by `args`,
    // or from `args` alone, then injects its members. Not bound; the caller owns it.
    template <class T, class... Args>
    std::shared_ptr<T> Instantiate(Args&&... args);
    // Fills the inject members of an existing object and runs its post-inject hooks.
    template <class T>
    void Inject(T& object);
    template <class T>
    void Inject(const std::shared_ptr<T>& object);
    // Injected at the next ResolveRoots (the kernel's Initialize runs it), in queue order.
    template <class T>
    void QueueForInject(std::shared_ptr<T> object);
    template <class T>
    void QueueForInject(T& object);
    // Runs queued injections and makes the non-lazy bindings not made yet. Safe to call again.
    void ResolveRoots();

    template <class THook, class... Args>
    decltype(auto) InstantiateTemplate(const typename THook::Template& objectTemplate, Args&&... args);

    // ---- Installers ----
    // Injects the installer from this container, then runs its InstallBindings on this container.
    void Install(Installer& installer);
    void Install(const std::shared_ptr<Installer>& installer);
    // Makes the installer (kept for the container's lifetime) and runs it.
    template <class TInstaller, class... Args>
    TInstaller& Install(Args&&... args);

    // ---- Validation ----
    // A validating container only checks that its bindings can be made: they are made (methods and
    // creation callbacks run, so code with side effects asks IsValidating() first), its kernel never
    // runs, and sub-containers made from it validate too. Template copies made for it stay switched off.
    // BeginValidation makes this container a validating one for good; call it before installing so
    // that installers see the flag. Validate (which begins validation when needed) makes every
    // binding, runs the queued injections and throws one ValidationException listing each binding or
    // injection that failed and why (the missing type, id and the object being injected).
    void BeginValidation() noexcept { _validating = true; }
    bool IsValidating() const noexcept { return _validating; }
    void Validate();

    // ---- Kernel ----
    // This container's kernel, or the nearest ancestor's when it has none of its own.
    Kernel& GetKernel();
    bool HasOwnKernel() const noexcept { return static_cast<bool>(_kernel); }
    // The order bound for the type (nearest container first), or 0.
    int ExecutionOrderOf(std::type_index type) const;

    // ---- Type-erased core, used by the templates of the container's own headers ----
    Resolved ResolveErased(const InjectContext& context);
    std::vector<Resolved> ResolveAllErased(const InjectContext& context);
    bool HasBindingErased(const InjectContext& context);
    void FlushBindings();
    std::shared_ptr<detail::BindStatement> AddStatement();
    void QueueInjection(std::function<void()> injection);
    void BindExecutionOrderErased(std::type_index type, int order);
    void KeepInstaller(std::shared_ptr<Installer> installer);
    // A sub-container for a binding: owned by this container's binding, so it does not keep this
    // container alive. Its kernel is attached to this container's.
    std::shared_ptr<DiContainer> CreateOwnedSubContainer(const std::function<void(DiContainer&)>& install);
    // A process-wide count of instances made, for ordering disposal.
    static std::uint64_t NextCreationSequence();

protected:
    DiContainer& InstantiatingContainer() override { return *this; }

private:
    struct Impl;
    friend struct Impl;

    std::shared_ptr<DiContainer> MakeChild(KernelMode mode, bool owning);
    void FinishSubContainer(DiContainer& child, const std::function<void(DiContainer&)>& install);
    std::vector<DiContainer*> SearchChain(InjectSource source);
    DiContainer* FirstSearched(InjectSource source) noexcept;
    DiContainer* NextSearched(InjectSource source) const noexcept;

    std::shared_ptr<DiContainer> _owningParent; // null for roots and for sub-containers their parent owns
    DiContainer* _parent;
    KernelMode _kernelMode;
    bool _validating = false;
    std::shared_ptr<Kernel> _kernel;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine::DI

// The helpers' templates, defined once DiContainer is complete. Injector first: Binder uses its traits.
#include "engine/di/Injector.h"
#include "engine/di/Binder.h"
#include "engine/di/Installer.h"
#include "engine/di/Lazy.h"

namespace Engine::DI {

template <class T>
void DiContainer::BindExecutionOrder(int order) {
    BindExecutionOrderErased(std::type_index(typeid(T)), order);
}

template <class T>
std::shared_ptr<T> DiContainer::Resolve(const BindingId& id) {
    return Resolve<T>(InjectOptions{id});
}

template <class T>
std::shared_ptr<T> DiContainer::Resolve(const InjectOptions& options) {
    auto r = ResolveErased(InjectContext{std::type_index(typeid(T)), options.id, options.source, options.optional, nullptr});
    return std::static_pointer_cast<T>(r.ptr);
}

template <class T>
std::shared_ptr<T> DiContainer::TryResolve(const BindingId& id) {
    return Resolve<T>(InjectOptions{id, true});
}

template <class T>
bool DiContainer::HasBinding(const BindingId& id) {
    return HasBindingErased(InjectContext{std::type_index(typeid(T)), id, InjectSource::Any, true, nullptr});
}

template <class T>
std::vector<std::shared_ptr<T>> DiContainer::ResolveAll(const BindingId& id, InjectSource source) {
    std::vector<std::shared_ptr<T>> result;
    for (auto& r : ResolveAllErased(InjectContext{std::type_index(typeid(T)), id, source, true, nullptr}))
        if (r.ptr) result.push_back(std::static_pointer_cast<T>(r.ptr));
    return result;
}

template <class T>
Lazy<T> DiContainer::ResolveLazy(const BindingId& id) {
    return Lazy<T>(weak_from_this(), InjectContext{std::type_index(typeid(T)), id, InjectSource::Any, false, nullptr});
}

template <class T>
void DiContainer::Inject(const std::shared_ptr<T>& object) {
    if (!object) throw ArgumentNullException("object");
    Inject(*object);
}

template <class T>
void DiContainer::QueueForInject(std::shared_ptr<T> object) {
    if (!object) throw ArgumentNullException("object");
    QueueInjection([this, object] { Inject(*object); });
}

template <class T>
void DiContainer::QueueForInject(T& object) {
    QueueInjection([this, &object] { Inject(object); });
}

template <class THook, class... Args>
decltype(auto) DiContainer::InstantiateTemplate(const typename THook::Template& objectTemplate, Args&&... args) {
    auto hook = Resolve<THook>();
    if (!hook) throw NullReferenceException("The template instantiator '" + TypeName<THook>() + "' is bound to nothing.");
    return hook->Instantiate(*this, objectTemplate, std::forward<Args>(args)...);
}

template <class T, class... Args>
std::shared_ptr<T> IInstantiator::Instantiate(Args&&... args) {
    return InstantiatingContainer().template Instantiate<T>(std::forward<Args>(args)...);
}

template <class T>
void IInstantiator::Inject(T& object) {
    InstantiatingContainer().Inject(object);
}

template <class THook, class... Args>
decltype(auto) IInstantiator::InstantiateTemplate(const typename THook::Template& objectTemplate, Args&&... args) {
    return InstantiatingContainer().template InstantiateTemplate<THook>(objectTemplate, std::forward<Args>(args)...);
}

} // namespace Engine::DI
