#pragma once
// The part of a container that code making objects needs: plain objects, injection into existing
// ones, and objects made from templates. Every container binds itself as IInstantiator, so a
// service can take one by injection without seeing the bindings.
//
// Objects from templates (object templates of the scene layer) go through a hook: a service
// implementing ITemplateInstantiator<...>, bound in the container chain. InstantiateTemplate<THook>
// resolves it and hands it the asking container, which injects what it makes.
#include <memory>

namespace Engine::DI {

class DiContainer;

class IInstantiator {
public:
    virtual ~IInstantiator() = default;

    template <class T, class... Args>
    std::shared_ptr<T> Instantiate(Args&&... args);

    template <class T>
    void Inject(T& object);

    template <class THook, class... Args>
    decltype(auto) InstantiateTemplate(const typename THook::Template& objectTemplate, Args&&... args);

protected:
    virtual DiContainer& InstantiatingContainer() = 0;
};

} // namespace Engine::DI

#include "engine/di/DiContainer.h"
