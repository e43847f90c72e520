/*
 * Turns notices from the headset runtime into delayed mesh builds. OnEnable hooks a handler to the
 * runtime's event, the handler starts a new routine for each notice, and the routine waits before
 * it asks the surface to build. The _subscribed flag keeps the adding and removing of the handler
 * in pairs.
 */
#include "game/passthrough/PassthroughNavMeshBuilder.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Passthrough {

namespace {
using StatusHandler = Engine::Delegate<void(const Engine::SpaceSetComponentStatus&)>;
}

PassthroughNavMeshBuilder::PassthroughNavMeshBuilder() {
    static const bool registered =
        (Engine::ComponentTypes::Register<PassthroughNavMeshBuilder>(&PassthroughNavMeshBuilder::CopyFields), true);
    (void)registered;
}

void PassthroughNavMeshBuilder::CopyFields(const PassthroughNavMeshBuilder& from, PassthroughNavMeshBuilder& to) {
    to._navSurface = from._navSurface;
}

void PassthroughNavMeshBuilder::OnEnable() {
    if (_subscribed) return;
    _subscribed = true;
    Engine::HeadsetRuntime::SpaceSetComponentStatusComplete().Add(
        StatusHandler::From<&PassthroughNavMeshBuilder::OnSpaceSetComponentStatusComplete>(this));
}

void PassthroughNavMeshBuilder::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    // Removal is by value: the delegate must name the same method and object as the one added in
    // OnEnable.
    Engine::HeadsetRuntime::SpaceSetComponentStatusComplete().Remove(
        StatusHandler::From<&PassthroughNavMeshBuilder::OnSpaceSetComponentStatusComplete>(this));
}

void PassthroughNavMeshBuilder::OnSpaceSetComponentStatusComplete(const Engine::SpaceSetComponentStatus&) {
    StartRoutine(RebuildAfterDelay());
}

Engine::Routine PassthroughNavMeshBuilder::RebuildAfterDelay() {
    co_yield Engine::WaitForSeconds{RebuildDelay};
    // The handle is resolved after the wait, since the surface may be destroyed during it.
    Engine::NavMeshSurface* surface = _navSurface.Get();
    if (surface == nullptr) co_return;
    try {
        surface->BuildNavMesh();
        // Reached when BuildNavMesh returns normally; a build that throws is not counted.
        ++_rebuilds;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, this);
    }
}

} // namespace Verrin::WildWeave::Passthrough
