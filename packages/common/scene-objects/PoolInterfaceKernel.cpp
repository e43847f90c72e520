/*
 * Relays a pool's spawn and despawn calls to the entries injected into two lists. Both callbacks
 * go through one guarded loop, which confines a failure to the entry that threw. The kernel has to
 * be injected before the first callback, or the lists are still empty.
 */
#include "packages/common/scene-objects/PoolInterfaceKernel.h"

#include <exception>

#include "engine/core/Log.h"

namespace Verrin::Common {

PoolInterfaceKernel::PoolInterfaceKernel(const PoolInterfaceKernel& other)
    : Engine::SceneComponent(other), Engine::DI::Installer(), ISpawnable(), IDespawnable() {}

void PoolInterfaceKernel::InjectMembers(Engine::DI::Injector& in) {
    const Engine::DI::InjectOptions ownOnly{{}, true, Engine::DI::InjectSource::Local};
    in(Spawnables, ownOnly);
    in(Despawnables, ownOnly);
}

void PoolInterfaceKernel::InstallBindings() { Container().Bind<PoolInterfaceKernel>().FromInstance(this); }

namespace {

// Entries added by a callback wait for the next round.
template <class TList, class TCall>
void ForwardGuarded(const PoolInterfaceKernel& kernel, const TList& list, TCall&& call) {
    // Fixed before the loop: if a callback appends to a list of 3, this round still visits indexes
    // 0 to 2. A callback must not shrink the list, since the index is checked only against this
    // count.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied: a callback may add entries and move the list.
        auto entry = list[i];
        if (!entry) continue;
        try {
            call(*entry);
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), &kernel);
        }
    }
}

} // namespace

void PoolInterfaceKernel::OnSpawned(bool firstSpawn) {
    ForwardGuarded(*this, Spawnables, [firstSpawn](ISpawnable& s) { s.OnSpawned(firstSpawn); });
}

void PoolInterfaceKernel::OnDespawned() {
    ForwardGuarded(*this, Despawnables, [](IDespawnable& d) { d.OnDespawned(); });
}

} // namespace Verrin::Common
