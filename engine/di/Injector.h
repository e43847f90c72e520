#pragma once
// Member injection. A class declares its inject members once, in one member function:
//
//     class UserEntities {
//     public:
//         void InjectMembers(Engine::DI::Injector& in) {
//             in(User);                        // required, no id
//             in(LeftHand, Hand::Left);        // by enum id
//             in.Optional(_speed, "DesktopMoveSpeed");   // keeps its own value when unbound
//             in(_parentRig, {.source = Engine::DI::InjectSource::Parent});
//             in.Method(this, &UserEntities::Construct); // parameters resolved by type
//             in.Method(this, &UserEntities::Initialize, {{.optional = true}}); // options per parameter
//             in.PostInject(this, &UserEntities::OnInjected);
//         }
//     };
//
// Members are filled in the order the function asks for them; post-inject hooks run after the
// whole function (derived classes included) has finished. A derived class calls its base's
// function first; a base may declare it virtual, so injecting through a base reference reaches the
// derived members. Private declarations need `friend struct Engine::DI::InjectAccess;`. Types that
// cannot be edited specialise InjectTable<T>.
//
// What a member may be:
//   std::shared_ptr<X>                 the instance bound to X (optional: left as it is when unbound)
//   Engine::Ref<X>                     the same, as a checked reference (for components and what they implement)
//   Lazy<X>                            resolved at first use
//   std::vector<std::shared_ptr<X>>    every instance bound to X (required lists must find one)
//   std::optional<V>                   a value bound to V, when there is one
//   any other copyable V               a copy of the value bound to V (floats by id, settings records)
// Method and constructor parameters may also be DiContainer& or IInstantiator& (the injecting container).
//
// Constructor injection for plain classes: `using InjectConstructor = Engine::DI::Params<std::shared_ptr<IFoo>, DiContainer&>;`
// lists the leading constructor parameters the container resolves; extra arguments
// (Instantiate<T>(args...), WithArguments) follow them.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/di/InjectContext.h"
#include "engine/di/InjectOptions.h"

namespace Engine::DI {

class DiContainer;
class IInstantiator;
template <class T>
class Lazy;

template <class... Ps>
struct Params {};

class Injector {
public:
    Injector(DiContainer& container, const std::type_info& objectType) : _container(container), _objectType(objectType) {}
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    DiContainer& Container() const noexcept { return _container; }
    // The type being injected (dynamic type for polymorphic classes).
    const std::type_info& ObjectType() const noexcept { return _objectType; }

    template <class F>
    void operator()(F& member, const BindingId& id = {}) {
        Fill(member, InjectOptions{id});
    }
    template <class F>
    void operator()(F& member, const InjectOptions& options) {
        Fill(member, options);
    }
    template <class F>
    void Optional(F& member, const BindingId& id = {}) {
        Fill(member, InjectOptions{id, true});
    }
    // Injects the container's dependencies into the object a member holds (by value or shared_ptr).
    template <class T>
    void Into(T& held);
    // Calls an inject method with its parameters resolved by type.
    template <class C, class... P>
    void Method(C* self, void (C::*method)(P...));
    // The same with options for each parameter, in parameter order (ArgumentException when the
    // count differs). An optional parameter that finds nothing gets null, an empty list or optional,
    // or a default-constructed value.
    template <class C, class... P>
    void Method(C* self, void (C::*method)(P...), std::initializer_list<InjectOptions> options);
    template <class C>
    void PostInject(C* self, void (C::*method)()) {
        _postInject.push_back([self, method] { (self->*method)(); });
    }
    void PostInject(std::function<void()> hook) { _postInject.push_back(std::move(hook)); }

    template <class F>
    void Fill(F& member, const InjectOptions& options);
    template <class P>
    auto Param(const InjectOptions& options = {});
    void RunPostInject();

private:
    template <class X>
    InjectContext ContextFor(const InjectOptions& options) const {
        return InjectContext{std::type_index(typeid(X)), options.id, options.source, options.optional, &_objectType};
    }

    DiContainer& _container;
    const std::type_info& _objectType;
    std::vector<std::function<void()>> _postInject;
};

// Reaches InjectMembers and InjectConstructor, also when a class declares them privately and befriends it.
struct InjectAccess {
    template <class T>
    static constexpr bool HasMembers = requires(T& object, Injector& in) { object.InjectMembers(in); };
    template <class T>
    static constexpr bool HasConstructor = requires { typename T::InjectConstructor; };

    template <class T>
    static void InjectMembers(T& object, Injector& in) {
        object.InjectMembers(in);
    }
    template <class T>
    using Constructor = typename T::InjectConstructor;
};

template <class T>
struct InjectTable {
    static void Inject(Injector& in, T& object) {
        if constexpr (InjectAccess::HasMembers<T>) InjectAccess::InjectMembers(object, in);
    }
};

namespace detail {

template <class T>
inline constexpr bool IsSharedPtr = false;
template <class X>
inline constexpr bool IsSharedPtr<std::shared_ptr<X>> = true;

template <class T>
inline constexpr bool IsLazy = false;
template <class X>
inline constexpr bool IsLazy<Lazy<X>> = true;

template <class T>
inline constexpr bool IsList = false;
template <class X>
inline constexpr bool IsList<std::vector<std::shared_ptr<X>>> = true;

// A checked reference type (Engine::Ref<X>) names the contract it is injected from.
template <class T>
concept InjectsAs = requires { typename T::InjectAs; } && std::is_constructible_v<T, std::shared_ptr<typename T::InjectAs>>;

template <class T>
inline constexpr bool IsOptional = false;
template <class X>
inline constexpr bool IsOptional<std::optional<X>> = true;

template <class P>
inline constexpr bool IsContainerParam =
    std::is_same_v<std::remove_cvref_t<P>, DiContainer> || std::is_same_v<std::remove_cvref_t<P>, IInstantiator>;

// How a resolved parameter is held until the call.
template <class P>
using ParamHold = std::conditional_t<IsContainerParam<P>, std::reference_wrapper<std::remove_cvref_t<P>>, std::remove_cvref_t<P>>;

template <class T, class Ps>
inline constexpr bool ConstructibleFrom = false;
template <class T, class... Ps>
inline constexpr bool ConstructibleFrom<T, Params<Ps...>> = std::is_constructible_v<T, ParamHold<Ps>&...>;

// Whether the container can make T with no extra arguments.
template <class T>
constexpr bool CanNew() {
    if constexpr (std::is_abstract_v<T> || std::is_reference_v<T>)
        return false;
    else if constexpr (InjectAccess::HasConstructor<T>)
        return ConstructibleFrom<T, InjectAccess::Constructor<T>>;
    else
        return std::is_default_constructible_v<T>;
}

// The type conditions and messages see: the dynamic type when there is one.
template <class T>
const std::type_info& ObjectTypeOf(T& object) {
    if constexpr (std::is_polymorphic_v<T>)
        return typeid(object);
    else
        return typeid(T);
}

template <class T, class... Ps, class... Args>
std::shared_ptr<T> ConstructInjected(Injector& in, Params<Ps...>, Args&&... args) {
    // Braced initialisation resolves the parameters left to right.
    std::tuple<ParamHold<Ps>...> held{in.template Param<Ps>()...};
    return std::apply([&](auto&... p) { return std::make_shared<T>(p..., std::forward<Args>(args)...); }, held);
}

} // namespace detail
} // namespace Engine::DI

#include "engine/di/DiContainer.h"

namespace Engine::DI {

template <class T>
void Injector::Into(T& held) {
    if constexpr (detail::IsSharedPtr<T>) {
        if (!held) throw NullReferenceException("An inject-into member of '" + TypeName(_objectType) + "' holds no object.");
        _container.Inject(*held);
    } else {
        _container.Inject(held);
    }
}

template <class C, class... P>
void Injector::Method(C* self, void (C::*method)(P...)) {
    std::tuple<detail::ParamHold<P>...> held{Param<P>()...};
    std::apply([&](auto&... p) { (self->*method)(p...); }, held);
}

template <class C, class... P>
void Injector::Method(C* self, void (C::*method)(P...), std::initializer_list<InjectOptions> options) {
    if (options.size() != sizeof...(P))
        throw ArgumentException("The inject method of '" + TypeName(_objectType) + "' takes " + std::to_string(sizeof...(P)) +
                                    " parameters but " + std::to_string(options.size()) + " options were given.",
                                "options");
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        const InjectOptions* o = options.begin();
        std::tuple<detail::ParamHold<P>...> held{Param<P>(o[I])...};
        std::apply([&](auto&... p) { (self->*method)(p...); }, held);
    }(std::index_sequence_for<P...>{});
}

template <class F>
void Injector::Fill(F& member, const InjectOptions& options) {
    if constexpr (detail::IsSharedPtr<F>) {
        using X = typename F::element_type;
        auto r = _container.ResolveErased(ContextFor<X>(options));
        if (r.found) member = std::static_pointer_cast<X>(r.ptr);
    } else if constexpr (detail::InjectsAs<F>) {
        using X = typename F::InjectAs;
        auto r = _container.ResolveErased(ContextFor<X>(options));
        if (r.found) member = F(std::static_pointer_cast<X>(r.ptr));
    } else if constexpr (detail::IsLazy<F>) {
        member = F(_container.weak_from_this(), ContextFor<typename F::ValueType>(options));
    } else if constexpr (detail::IsList<F>) {
        using X = typename F::value_type::element_type;
        F list;
        for (auto& r : _container.ResolveAllErased(ContextFor<X>(options)))
            if (r.ptr) list.push_back(std::static_pointer_cast<X>(r.ptr));
        member = std::move(list);
    } else if constexpr (detail::IsOptional<F>) {
        using V = typename F::value_type;
        InjectOptions optional = options;
        optional.optional = true;
        auto r = _container.ResolveErased(ContextFor<V>(optional));
        if (r.found && r.ptr) member = *static_cast<const V*>(r.ptr.get());
    } else {
        static_assert(std::is_copy_assignable_v<F>, "A value member must be copyable; hold services as std::shared_ptr.");
        auto r = _container.ResolveErased(ContextFor<F>(options));
        if (!r.found) return;
        if (!r.ptr) {
            if (options.optional) return;
            throw MissingBindingException("The binding of '" + TypeName<F>() + "'" + (options.id.IsNone() ? "" : " with id " + options.id.ToString()) +
                                          " provides no value for '" + TypeName(_objectType) + "'.");
        }
        member = *static_cast<const F*>(r.ptr.get());
    }
}

template <class P>
auto Injector::Param(const InjectOptions& options) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, DiContainer>) {
        return std::ref(_container);
    } else if constexpr (std::is_same_v<D, IInstantiator>) {
        return std::ref(static_cast<IInstantiator&>(_container));
    } else if constexpr (detail::IsSharedPtr<D> || detail::InjectsAs<D> || detail::IsLazy<D> || detail::IsList<D> || detail::IsOptional<D>) {
        D value{};
        Fill(value, options);
        return value;
    } else {
        auto r = _container.ResolveErased(ContextFor<D>(options));
        if (!r.ptr) {
            if constexpr (std::is_default_constructible_v<D>)
                if (options.optional) return D{};
            throw MissingBindingException("The binding of '" + TypeName<D>() + "'" + (options.id.IsNone() ? "" : " with id " + options.id.ToString()) +
                                          " provides no value for '" + TypeName(_objectType) + "'.");
        }
        return D(*static_cast<const D*>(r.ptr.get()));
    }
}

inline void Injector::RunPostInject() {
    // Hooks may inject further objects; each of those has its own Injector.
    for (std::size_t i = 0; i < _postInject.size(); ++i) _postInject[i]();
}

template <class T, class... Args>
std::shared_ptr<T> DiContainer::Instantiate(Args&&... args) {
    static_assert(!std::is_abstract_v<T>, "Instantiate needs a concrete type.");
    FlushBindings();
    std::shared_ptr<T> object;
    if constexpr (InjectAccess::HasConstructor<T>) {
        Injector in(*this, typeid(T));
        object = detail::ConstructInjected<T>(in, InjectAccess::Constructor<T>{}, std::forward<Args>(args)...);
    } else {
        static_assert(std::is_constructible_v<T, Args...>,
                      "The type cannot be constructed from these arguments; declare InjectConstructor for injected parameters.");
        object = std::make_shared<T>(std::forward<Args>(args)...);
    }
    Inject(*object);
    return object;
}

template <class T>
void DiContainer::Inject(T& object) {
    if constexpr (detail::IsSharedPtr<T>) {
        if (!object) throw ArgumentNullException("object");
        Inject(*object);
    } else {
        FlushBindings();
        Injector in(*this, detail::ObjectTypeOf(object));
        InjectTable<T>::Inject(in, object);
        in.RunPostInject();
    }
}

} // namespace Engine::DI
