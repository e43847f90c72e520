#pragma once
// A dependency resolved at first use rather than at injection. It refers to its container weakly,
// so a Lazy never keeps a container alive; once resolved it keeps the instance.
#include <memory>
#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/di/InjectContext.h"

namespace Engine::DI {

class DiContainer;

template <class T>
class Lazy {
public:
    using ValueType = T;

    Lazy() = default;
    Lazy(std::weak_ptr<DiContainer> container, InjectContext context)
        : _container(std::move(container)), _context(std::move(context)) {}

    // Resolves once. Throws when the binding is missing (null for an optional Lazy), when the Lazy
    // was never injected, or when its container is gone.
    const std::shared_ptr<T>& Value();
    T& operator*() { return *Checked(); }
    T* operator->() { return Checked(); }
    bool IsResolved() const noexcept { return _resolved; }

private:
    T* Checked();

    std::weak_ptr<DiContainer> _container;
    std::optional<InjectContext> _context;
    std::shared_ptr<T> _value;
    bool _resolved = false;
};

} // namespace Engine::DI

#include "engine/di/DiContainer.h"

namespace Engine::DI {

template <class T>
const std::shared_ptr<T>& Lazy<T>::Value() {
    if (!_resolved) {
        if (!_context) throw InvalidOperationException("Lazy<" + TypeName<T>() + "> was never injected.");
        auto container = _container.lock();
        if (!container) throw ObjectDisposedException("The container of Lazy<" + TypeName<T>() + "> no longer exists.");
        _value = std::static_pointer_cast<T>(container->ResolveErased(*_context).ptr);
        _resolved = true;
    }
    return _value;
}

template <class T>
T* Lazy<T>::Checked() {
    auto* value = Value().get();
    if (!value) throw NullReferenceException("Lazy<" + TypeName<T>() + "> has no value: its optional binding is missing.");
    return value;
}

} // namespace Engine::DI
