#pragma once
// The base of a scene component with wired fields: it implements IGetComponentAttributeContainer
// from the class's Wiring() table (GetComponentAttribute.h).
//
//     class Lamp : public Verrin::Common::WiredComponent<Lamp> { ... static constexpr auto Wiring() ... };
//     class DimmableLamp : public Verrin::Common::WiredComponent<DimmableLamp, Lamp> { ... };
//
// A class deriving from a wired class runs the base's fields first, then its own.
#include <type_traits>

#include "engine/scene/SceneComponent.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"

namespace Verrin::Common {

namespace Detail {
template <class TBase>
class WiredBase : public TBase, public IGetComponentAttributeContainer {
protected:
    using TBase::TBase;
};
} // namespace Detail

template <class TSelf, class TBase = Engine::SceneComponent>
class WiredComponent
    : public std::conditional_t<std::is_base_of_v<IGetComponentAttributeContainer, TBase>, TBase, Detail::WiredBase<TBase>> {
    static constexpr bool BaseIsWired = std::is_base_of_v<IGetComponentAttributeContainer, TBase>;
    using Base = std::conditional_t<BaseIsWired, TBase, Detail::WiredBase<TBase>>;

public:
    void Run() override {
        if constexpr (BaseIsWired) TBase::Run();
        TSelf::Wiring().Run(static_cast<TSelf&>(*this));
    }

protected:
    using Base::Base;

    // Fields are wired as soon as the component exists, before Awake reads them. The first wired class
    // in the chain does it; Run() covers the derived classes' fields too.
    void OnComponentCreated() override {
        Base::OnComponentCreated();
        if constexpr (!BaseIsWired) Run();
    }
};

} // namespace Verrin::Common
