#pragma once
// Read overrides of a component: while a component has overrides, every read applies the top one (the
// highest order, the newest among equal orders) to the stored value in place.
#include <memory>
#include <utility>

#include "engine/base/Delegate.h"

namespace Verrin::Entities::Components::Overrides {

template <class TComponent>
class IComponentOverride {
public:
    virtual ~IComponentOverride() = default;
    virtual void Override(TComponent& component) = 0;
    // Overrides compare by identity unless they say otherwise.
    virtual bool Equals(const IComponentOverride& other) const noexcept { return this == &other; }
};

// An override made from a callback; equal to another wrapper of an equal callback, so removal with a
// freshly made wrapper finds the registered one.
template <class TComponent>
class ComponentOverrideDelegate final : public IComponentOverride<TComponent> {
public:
    using OverrideCallback = Engine::Delegate<void(TComponent&)>;

    explicit ComponentOverrideDelegate(OverrideCallback callback) : _delegate(std::move(callback)) {}

    void Override(TComponent& component) override { _delegate(component); }

    bool Equals(const IComponentOverride<TComponent>& other) const noexcept override {
        if (&other == this) return true;
        const auto* typed = dynamic_cast<const ComponentOverrideDelegate*>(&other);
        return typed != nullptr && typed->_delegate == _delegate;
    }

    const OverrideCallback& Callback() const noexcept { return _delegate; }

private:
    OverrideCallback _delegate;
};

} // namespace Verrin::Entities::Components::Overrides
