#pragma once
// The interfaces BindInterfacesTo<T>() binds. Without reflection a class names them once:
//
//     class Spawner : public ISpawner, public ITickable {
//     public:
//         using DiInterfaces = Engine::DI::Interfaces<ISpawner>;
//     };
//
// The kernel contracts (IInitializable, ITickable, ILateTickable, IFixedTickable, IDisposable) a class
// derives from are added on their own, so only the game's interfaces need listing. A list may nest
// another list (Interfaces<Base::DiInterfaces, IMore>). Types that cannot be edited specialise
// InterfacesOf<T> instead.
#include <type_traits>

#include "engine/di/IDisposable.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/ITickable.h"

namespace Engine::DI {

template <class... Ts>
struct Interfaces {};

template <class T>
struct InterfacesOf {
    using type = Interfaces<>;
};

template <class T>
    requires requires { typename T::DiInterfaces; }
struct InterfacesOf<T> {
    using type = typename T::DiInterfaces;
};

namespace detail {

template <class... Lists>
struct Concat;
template <>
struct Concat<> {
    using type = Interfaces<>;
};
template <class... As>
struct Concat<Interfaces<As...>> {
    using type = Interfaces<As...>;
};
template <class... As, class... Bs, class... Rest>
struct Concat<Interfaces<As...>, Interfaces<Bs...>, Rest...> {
    using type = typename Concat<Interfaces<As..., Bs...>, Rest...>::type;
};

template <class T>
struct Flatten {
    using type = Interfaces<T>;
};
template <class... Ts>
struct Flatten<Interfaces<Ts...>> {
    using type = typename Concat<typename Flatten<Ts>::type...>::type;
};

template <class Contract, class T>
using ContractIf = std::conditional_t<std::is_base_of_v<Contract, T>, Interfaces<Contract>, Interfaces<>>;

template <class T>
using KernelContractsOf = typename Concat<ContractIf<IInitializable, T>, ContractIf<ITickable, T>, ContractIf<ILateTickable, T>,
                                          ContractIf<IFixedTickable, T>, ContractIf<IDisposable, T>>::type;

} // namespace detail

// Everything BindInterfacesTo<T>() binds T to (duplicates are dropped when the binding is made).
template <class T>
using AllInterfacesOf =
    typename detail::Concat<typename detail::Flatten<typename InterfacesOf<T>::type>::type, detail::KernelContractsOf<T>>::type;

} // namespace Engine::DI
