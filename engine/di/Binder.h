#pragma once
// The fluent binding statement returned by DiContainer::Bind and its relatives:
//
//     Container().Bind<IMainThreadDispatcher>().To<MainThreadDispatcher>().AsSingle();
//     Container().BindInterfacesAndSelfTo<PlaySpaceRotation>().AsSingle().WithArguments(_settings).NonLazy();
//     Container().Bind<float>().WithId("DesktopMoveSpeed").FromInstance(_moveSpeedOverride);
//     Container().Bind<IInputAction_Pose>().FromResolve("default/RawPose").WhenInjectedInto<UserInfo>();
//     Container().Bind<Entity>().FromMethod([this] { return _proxy->GetEntity(); }).AsCached();
//     Container().Bind<HandReferences, Entity>().WithId(Hand::Left).FromSubContainerResolve(installHand).AsCached();
//
// A statement takes effect when the container next binds or resolves; calls on it after that throw.
// Without a source, a constructible concrete type is made by the container (FromNew). Scope is
// transient unless AsSingle or AsCached is given; FromInstance always gives its one instance.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/di/BindStatement.h"
#include "engine/di/DiContainer.h"

namespace Engine::DI {

namespace detail {

// The concrete type of a multi-contract statement before To<T>() or a source names it.
struct NoConcrete {};

template <class U, class... Cs>
void SetConcrete(BindStatement& s) {
    static_assert(((std::is_same_v<Cs, U> || std::is_base_of_v<Cs, U>) && ...), "The concrete type must derive from every bound contract.");
    s.contracts = {ContractInfo{std::type_index(typeid(Cs)), &CastPtr<U, Cs>}...};
    s.concreteType = std::type_index(typeid(U));
    s.concreteKnown = true;
}

template <class U>
void SetDefaultSource(BindStatement& s) {
    if constexpr (CanNew<U>()) {
        s.source = SourceKind::New;
        s.create = [](DiContainer& owner) -> ErasedPtr { return owner.Instantiate<U>(); };
    } else {
        s.source = SourceKind::None;
        s.create = nullptr;
    }
    s.createFor = nullptr;
}

template <class F>
decltype(auto) CallMethod(const F& method, DiContainer& owner) {
    if constexpr (std::is_invocable_v<const F&, DiContainer&>)
        return method(owner);
    else
        return method();
}

template <class F>
using MethodResult = std::remove_cvref_t<decltype(CallMethod(std::declval<const F&>(), std::declval<DiContainer&>()))>;

template <class R>
struct Produced {
    using type = R;
};
template <class V>
struct Produced<std::shared_ptr<V>> {
    using type = V;
};
template <class V>
struct Produced<V*> {
    using type = V;
};

// A method's result as the binding keeps it: shared results shared, raw pointers not owned, values copied.
template <class R>
ErasedPtr ToErased(R&& result) {
    using D = std::remove_cvref_t<R>;
    if constexpr (IsSharedPtr<D>)
        return std::forward<R>(result);
    else if constexpr (std::is_pointer_v<D>)
        return result ? ErasedPtr(NonOwning(*result)) : ErasedPtr();
    else
        return std::make_shared<D>(std::forward<R>(result));
}

struct SubContainerState {
    std::function<void(DiContainer&)> install;
    BindingId id;
    std::shared_ptr<DiContainer> container;

    DiContainer& Get(DiContainer& owner) {
        if (!container) container = owner.CreateOwnedSubContainer(install);
        return *container;
    }
};

} // namespace detail

template <class TConcrete, class... TContracts>
class Binder {
    static_assert(sizeof...(TContracts) > 0, "Bind needs at least one contract type.");
    static constexpr bool HasConcrete = !std::is_same_v<TConcrete, detail::NoConcrete>;

public:
    explicit Binder(std::shared_ptr<detail::BindStatement> statement) : _s(std::move(statement)) {}

    Binder& WithId(BindingId id) {
        _s->CheckOpen();
        _s->id = std::move(id);
        return *this;
    }

    // The concrete type made for the contracts (FromNew unless a source follows).
    template <class U>
    Binder<U, TContracts...> To() {
        auto b = Retype<U>();
        detail::SetDefaultSource<U>(*_s);
        return b;
    }

    Binder& FromNew() {
        static_assert(HasConcrete, "FromNew needs a concrete type: give To<T>() first.");
        static_assert(detail::CanNew<TConcrete>(),
                      "The type cannot be made without arguments: give WithArguments, or declare InjectConstructor.");
        _s->CheckOpen();
        _s->CheckTypeChangeAllowed();
        detail::SetDefaultSource<TConcrete>(*_s);
        return *this;
    }

    // Shares ownership of the instance.
    template <class U>
    Binder<U, TContracts...> FromInstance(std::shared_ptr<U> instance) {
        if (!instance) throw ArgumentNullException("instance");
        auto b = Retype<U>();
        SetSource(detail::SourceKind::Instance, [instance](DiContainer&) -> detail::ErasedPtr { return instance; });
        return b;
    }

    // Refers to an object the container does not own (an engine-owned object); it must outlive the binding.
    template <class U>
    Binder<U, TContracts...> FromInstance(U* instance) {
        if (!instance) throw ArgumentNullException("instance");
        auto b = Retype<U>();
        SetSource(detail::SourceKind::Instance, [instance](DiContainer&) -> detail::ErasedPtr { return NonOwning(*instance); });
        return b;
    }

    // Keeps a copy of a value (a float setting, a settings record, an entity handle).
    template <class V>
        requires(!detail::IsSharedPtr<std::remove_cvref_t<V>> && !std::is_pointer_v<std::remove_cvref_t<V>>)
    Binder<std::remove_cvref_t<V>, TContracts...> FromInstance(V&& value) {
        using D = std::remove_cvref_t<V>;
        auto b = Retype<D>();
        auto copy = std::make_shared<D>(std::forward<V>(value));
        SetSource(detail::SourceKind::Instance, [copy](DiContainer&) -> detail::ErasedPtr { return copy; });
        return b;
    }

    // `method()` or `method(DiContainer&)`, returning a shared_ptr, a non-owned pointer or a value;
    // called once for single and cached bindings, at every resolution for transient ones. A null
    // result resolves to null.
    template <class F>
    auto FromMethod(F method) {
        using U = typename detail::Produced<detail::MethodResult<F>>::type;
        auto b = Retype<U>();
        SetSource(detail::SourceKind::Method,
                  [method = std::move(method)](DiContainer& owner) -> detail::ErasedPtr { return detail::ToErased(detail::CallMethod(method, owner)); });
        return b;
    }

    // A factory object (an IFactory<T> or any class with `std::shared_ptr<T> Create()`), made with
    // injection by the binding's container at first use and kept by the binding.
    template <class TFactory>
    auto FromFactory() {
        auto factory = std::make_shared<std::shared_ptr<TFactory>>();
        return FactorySource<TFactory>([factory](DiContainer& owner) -> std::shared_ptr<TFactory>& {
            if (!*factory) *factory = owner.Instantiate<TFactory>();
            return *factory;
        });
    }

    template <class TFactory>
    auto FromFactory(std::shared_ptr<TFactory> factory) {
        if (!factory) throw ArgumentNullException("factory");
        return FactorySource<TFactory>([factory](DiContainer&) mutable -> std::shared_ptr<TFactory>& { return factory; });
    }

    // An alias: resolves the binding of the same type (or of To<T>()'s type) under another id.
    Binder& FromResolve(BindingId id = {}) {
        _s->CheckOpen();
        _s->CheckTypeChangeAllowed();
        _s->source = detail::SourceKind::Resolve;
        if constexpr (HasConcrete) {
            _s->createFor = nullptr;
            _s->create = [id](DiContainer& owner) -> detail::ErasedPtr {
                return owner.ResolveErased(InjectContext{std::type_index(typeid(TConcrete)), id}).ptr;
            };
        } else {
            _s->create = nullptr;
            _s->createFor = [id](DiContainer& owner, std::type_index contract) -> detail::ErasedPtr {
                return owner.ResolveErased(InjectContext{contract, id}).ptr;
            };
        }
        return *this;
    }

    // Resolves each contract (under `id`) in a sub-container of the binding's container, made once by
    // `install` at first use and shared by every contract of the statement. Its kernel runs with its
    // parent's. The scene layer's "sub-container from a template" passes an install callback that
    // instantiates the template into the sub-container.
    Binder& FromSubContainerResolve(std::function<void(DiContainer&)> install, BindingId id = {}) {
        if (!install) throw ArgumentNullException("install");
        _s->CheckOpen();
        _s->CheckTypeChangeAllowed();
        auto state = std::make_shared<detail::SubContainerState>(detail::SubContainerState{std::move(install), std::move(id), nullptr});
        _s->source = detail::SourceKind::SubContainer;
        if constexpr (HasConcrete) {
            _s->createFor = nullptr;
            _s->create = [state](DiContainer& owner) -> detail::ErasedPtr {
                return state->Get(owner).ResolveErased(InjectContext{std::type_index(typeid(TConcrete)), state->id}).ptr;
            };
        } else {
            _s->create = nullptr;
            _s->createFor = [state](DiContainer& owner, std::type_index contract) -> detail::ErasedPtr {
                return state->Get(owner).ResolveErased(InjectContext{contract, state->id}).ptr;
            };
        }
        return *this;
    }

    Binder& AsSingle() { return SetScope(Scope::Single); }
    Binder& AsCached() { return SetScope(Scope::Cached); }
    Binder& AsTransient() { return SetScope(Scope::Transient); }

    // Constructor arguments after the injected ones, for bindings the container constructs.
    template <class... Args>
    Binder& WithArguments(Args&&... args) {
        static_assert(HasConcrete, "WithArguments needs a concrete type: give To<T>() first.");
        _s->CheckOpen();
        if (_s->source != detail::SourceKind::New && _s->source != detail::SourceKind::None)
            throw DiException("WithArguments applies only to bindings the container constructs: " + _s->Describe() + ".");
        if constexpr (InjectAccess::HasConstructor<TConcrete>)
            static_assert(ArgumentsFit<InjectAccess::Constructor<TConcrete>, std::remove_cvref_t<Args>...>(),
                          "The inject constructor does not take these extra arguments.");
        else
            static_assert(std::is_constructible_v<TConcrete, const std::remove_cvref_t<Args>&...>, "The type cannot be constructed from these arguments.");
        _s->source = detail::SourceKind::New;
        _s->hasArguments = true;
        _s->create = [... a = std::remove_cvref_t<Args>(std::forward<Args>(args))](DiContainer& owner) -> detail::ErasedPtr {
            return owner.Instantiate<TConcrete>(a...);
        };
        return *this;
    }

    // Called with each new instance, after its injection and before anyone receives it:
    // `callback(T&)` or `callback(DiContainer&, T&)`.
    template <class F>
    Binder& OnInstantiated(F callback) {
        static_assert(HasConcrete, "OnInstantiated needs a concrete type: give To<T>() or a From... source first.");
        _s->CheckOpen();
        _s->onCreated = [callback = std::move(callback)](DiContainer& owner, void* instance) {
            auto& object = *static_cast<TConcrete*>(instance);
            if constexpr (std::is_invocable_v<const F&, DiContainer&, TConcrete&>)
                callback(owner, object);
            else
                callback(object);
        };
        return *this;
    }

    // Only requests from inside the given types' injection match (their exact or dynamic type).
    template <class... Ts>
    Binder& WhenInjectedInto() {
        _s->CheckOpen();
        (_s->whenInjectedInto.push_back(std::type_index(typeid(Ts))), ...);
        return *this;
    }

    // Made when the container resolves its roots (its kernel's Initialize), not at first use.
    Binder& NonLazy() {
        _s->CheckOpen();
        _s->nonLazy = true;
        return *this;
    }

private:
    template <class, class...>
    friend class Binder;

    template <class U>
    Binder<U, TContracts...> Retype() {
        _s->CheckOpen();
        _s->CheckTypeChangeAllowed();
        detail::SetConcrete<U, TContracts...>(*_s);
        return Binder<U, TContracts...>(_s);
    }

    void SetSource(detail::SourceKind kind, std::function<detail::ErasedPtr(DiContainer&)> create) {
        _s->source = kind;
        _s->create = std::move(create);
        _s->createFor = nullptr;
    }

    template <class TFactory, class G>
    auto FactorySource(G getFactory) {
        using U = typename std::remove_cvref_t<decltype(std::declval<TFactory&>().Create())>::element_type;
        auto b = Retype<U>();
        SetSource(detail::SourceKind::Factory, [getFactory](DiContainer& owner) mutable -> detail::ErasedPtr { return getFactory(owner)->Create(); });
        return b;
    }

    Binder& SetScope(Scope scope) {
        _s->CheckOpen();
        _s->scope = scope;
        return *this;
    }

    template <class Ps, class... Extra>
    static constexpr bool ArgumentsFit() {
        return []<class... P>(Params<P...>*) {
            return std::is_constructible_v<TConcrete, detail::ParamHold<P>&..., const Extra&...>;
        }(static_cast<Ps*>(nullptr));
    }

    std::shared_ptr<detail::BindStatement> _s;
};

template <class... TContracts>
auto DiContainer::Bind() {
    auto statement = AddStatement();
    if constexpr (sizeof...(TContracts) == 1) {
        using T = std::tuple_element_t<0, std::tuple<TContracts...>>;
        detail::SetConcrete<T, T>(*statement);
        detail::SetDefaultSource<T>(*statement);
        return Binder<T, T>(statement);
    } else {
        statement->contracts = {detail::ContractInfo{std::type_index(typeid(TContracts)), nullptr}...};
        return Binder<detail::NoConcrete, TContracts...>(statement);
    }
}

namespace detail {
template <class T, class... Is>
auto MakeBinder(std::shared_ptr<BindStatement> statement, Interfaces<Is...>*) {
    static_assert(sizeof...(Is) > 0, "The type declares no interfaces (DiInterfaces) and implements no kernel contract.");
    SetConcrete<T, Is...>(*statement);
    SetDefaultSource<T>(*statement);
    return Binder<T, Is...>(std::move(statement));
}
} // namespace detail

template <class T>
auto DiContainer::BindInterfacesTo() {
    return detail::MakeBinder<T>(AddStatement(), static_cast<AllInterfacesOf<T>*>(nullptr));
}

template <class T>
auto DiContainer::BindInterfacesAndSelfTo() {
    return detail::MakeBinder<T>(AddStatement(), static_cast<typename detail::Concat<Interfaces<T>, AllInterfacesOf<T>>::type*>(nullptr));
}

} // namespace Engine::DI
