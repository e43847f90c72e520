#pragma once
// An installer adds bindings to the container that runs it. Running it injects it from that
// container first, then calls InstallBindings; installers that need services declare them in
// InjectMembers like any other class.
//
//     class PauseGameInstaller : public Engine::DI::Installer {
//     public:
//         void InstallBindings() override { Container().Bind<PauseManager>().AsCached(); }
//     };
#include <memory>

#include "engine/di/DiContainer.h"

namespace Engine::DI {

class Installer {
public:
    virtual ~Installer() = default;

    virtual void InstallBindings() = 0;
    virtual void InjectMembers(Injector&) {}

protected:
    // The container that runs (or last ran) this installer.
    DiContainer& Container() const;
    // Runs another installer in the same container.
    template <class TInstaller, class... Args>
    TInstaller& Install(Args&&... args) {
        return Container().Install<TInstaller>(std::forward<Args>(args)...);
    }

private:
    friend class DiContainer;
    std::weak_ptr<DiContainer> _container;
};

template <class TInstaller, class... Args>
TInstaller& DiContainer::Install(Args&&... args) {
    static_assert(std::is_base_of_v<Installer, TInstaller>, "Install<T> needs an Installer.");
    auto installer = std::make_shared<TInstaller>(std::forward<Args>(args)...);
    KeepInstaller(installer);
    Install(static_cast<Installer&>(*installer));
    return *installer;
}

} // namespace Engine::DI
