#pragma once
// The installer component of a pooled object's container that hands the pool's callbacks on to plain
// objects of that container (modifiable values and the like). Such an object, injected in a container
// that resolves this kernel and has a PoolManagerBinding, adds itself to Spawnables and Despawnables
// instead of initialising at once. Entries are only ever added; the lists live as long as the object.
#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/scene-objects/ISpawnable.h"

namespace Verrin::Common {

class PoolInterfaceKernel : public Engine::SceneComponent,
                            public Engine::DI::Installer,
                            public ISpawnable,
                            public IDespawnable {
public:
    // Injected from the kernel's own container only, both optional.
    std::vector<std::shared_ptr<ISpawnable>> Spawnables;
    std::vector<std::shared_ptr<IDespawnable>> Despawnables;

    PoolInterfaceKernel() = default;
    // A copy (an instantiated template) starts with empty lists: entries belong to one instance.
    PoolInterfaceKernel(const PoolInterfaceKernel& other);

    void InjectMembers(Engine::DI::Injector& in) override;
    // Binds this kernel in its container.
    void InstallBindings() override;
    // Each entry in list order; a failing one is logged as an exception and the next still runs.
    void OnSpawned(bool firstSpawn) override;
    void OnDespawned() override;
};

} // namespace Verrin::Common
