#pragma once
// A service a project-wide installer's handlers reach at use rather than at install: the root install
// runs in the project context, while services such as the locomotion manager and the user rig are
// bound by the scene that holds the rig, and go with it.
//
// Get looks in the active scene's container (which also sees the project's bindings), else in the
// container that ran the installer, and keeps what it found as a checked reference: once that service
// is destroyed (its scene unloaded) or released, the next Get looks again. Null while nothing binds T;
// a binding that fails to resolve counts as none and is logged once. Main thread only.
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "engine/runtime/GameRuntime.h"

namespace Verrin::WildWeave {

template <class T>
class DeferredService {
public:
    explicit DeferredService(std::weak_ptr<Engine::DI::DiContainer> installerContainer)
        : _installerContainer(std::move(installerContainer)) {}

    T* Get() {
        if (T* service = _service.Get()) return service;
        _service.Reset();
        if (Engine::DI::DiContainer* scene = Engine::GameRuntime::ActiveSceneContainer()) Find(*scene);
        if (_service.IsNull())
            if (const auto container = _installerContainer.lock()) Find(*container);
        return _service.Get();
    }

private:
    void Find(Engine::DI::DiContainer& container) {
        try {
            if (auto found = container.TryResolve<T>()) _service = Engine::Ref<T>(found);
        } catch (const std::exception& e) {
            if (_failureLogged) return;
            _failureLogged = true;
            Engine::Log::Error("The service '" + Engine::DI::TypeName<T>() + "' could not be resolved: " + e.what());
        }
    }

    std::weak_ptr<Engine::DI::DiContainer> _installerContainer;
    Engine::Ref<T> _service;
    bool _failureLogged = false;
};

} // namespace Verrin::WildWeave
