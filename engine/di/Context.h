#pragma once
// A container with its list of installers. Install runs them in list order (empty entries are
// skipped); Initialize installs when that has not happened yet and then starts the kernel, which
// the frame loop drives from then on.
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/Kernel.h"

namespace Engine::DI {

class Context {
public:
    virtual ~Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    DiContainer& Container() const noexcept { return *_container; }
    const std::shared_ptr<DiContainer>& ContainerPtr() const noexcept { return _container; }
    Kernel& GetKernel() const { return _container->GetKernel(); }

    // Entries may be empty; they are kept in the list and skipped when installing.
    void AddInstaller(std::shared_ptr<Installer> installer) { _installers.push_back(std::move(installer)); }
    const std::vector<std::shared_ptr<Installer>>& Installers() const noexcept { return _installers; }

    // Runs the installers once; a second call throws.
    void Install();
    bool IsInstalled() const noexcept { return _installed; }
    void Initialize();
    // Installs as a validating container (installers see IsValidating()) and checks that every
    // binding can be made; throws ValidationException listing what cannot. The context is for
    // checking only from then on: its kernel never runs.
    void Validate();

protected:
    explicit Context(std::shared_ptr<DiContainer> container);
    // The install steps; subclasses add theirs around the installers.
    virtual void InstallBindings();
    void RunInstallers();

private:
    std::shared_ptr<DiContainer> _container;
    std::vector<std::shared_ptr<Installer>> _installers;
    bool _installed = false;
    bool _installing = false;
};

} // namespace Engine::DI
