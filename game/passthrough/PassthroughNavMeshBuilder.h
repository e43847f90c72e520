#pragma once
// Keeps the navigation mesh on the real room: while enabled, each anchor notice of the headset runtime
// (SpaceSetComponentStatusComplete) starts a wait of RebuildDelay seconds of game time, after which the
// surface builds its mesh again from the scene's geometry. Notices close together give one rebuild
// each. A rebuild whose surface is gone does nothing; one the surface refuses is logged. Main thread only.
#include "engine/core/Handle.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::Passthrough {

class PassthroughNavMeshBuilder : public Engine::SceneComponent {
public:
    static constexpr float RebuildDelay = 1.2f;

    PassthroughNavMeshBuilder();
    static void CopyFields(const PassthroughNavMeshBuilder& from, PassthroughNavMeshBuilder& to);

    // Editor data.
    Engine::NavMeshSurface* NavSurface() const { return _navSurface.Get(); }
    void SetNavSurface(Engine::NavMeshSurface* surface) { _navSurface = Engine::Handle<Engine::NavMeshSurface>(surface); }

    int RebuildCount() const noexcept { return _rebuilds; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSpaceSetComponentStatusComplete(const Engine::SpaceSetComponentStatus& status);
    Engine::Routine RebuildAfterDelay();

    Engine::Handle<Engine::NavMeshSurface> _navSurface;
    int _rebuilds = 0;
    bool _subscribed = false;
};

} // namespace Verrin::WildWeave::Passthrough
