#pragma once
// A factory object for FromFactory bindings: the container calls Create for each new instance.
#include <memory>

namespace Engine::DI {

template <class T>
class IFactory {
public:
    using Product = T;
    virtual ~IFactory() = default;
    virtual std::shared_ptr<T> Create() = 0;
};

} // namespace Engine::DI
