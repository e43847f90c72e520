/*
 * Runs a container's installers, then starts its kernel or validates its bindings; two flags tell
 * an install that is running from one that is done.
 */
#include "engine/di/Context.h"

namespace Engine::DI {

Context::Context(std::shared_ptr<DiContainer> container) : _container(std::move(container)) {
    if (!_container) throw ArgumentNullException("container");
}

void Context::Install() {
    if (_installed || _installing) throw InvalidOperationException("The context is already installed.");
    _installing = true;
    try {
        InstallBindings();
    } catch (...) {
        // A failed install can be tried again, and then starts over from the first installer.
        _installing = false;
        throw;
    }
    _installing = false;
    _installed = true;
}

void Context::Initialize() {
    if (!_installed) Install();
    GetKernel().Initialize();
}

void Context::Validate() {
    _container->BeginValidation();
    if (!_installed) Install();
    _container->Validate();
}

void Context::InstallBindings() { RunInstallers(); }

void Context::RunInstallers() {
    // The size is read again on each pass, so installers added meanwhile run too.
    for (std::size_t i = 0; i < _installers.size(); ++i) {
        // Held by value: an installer may add installers to the list while it runs.
        auto installer = _installers[i];
        if (installer) _container->Install(*installer);
    }
}

} // namespace Engine::DI
