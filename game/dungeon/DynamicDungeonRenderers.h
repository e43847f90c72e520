#pragma once
// What the dungeon's zone providers know of the renderers that the scene volume system
// (game/dungeon/volumes) lights and tracks: the marker such a renderer's object carries, and the
// class-wide notification, raised with the renderer and its bounds' centre whenever the system first
// sees one or finds it moved, by which the tiles' culling moves it into the zone of the tile it is in
// now. Declared here, below the volume system, because the providers sit below it. Main thread only.
#include "engine/core/CallbackList.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace WildWeave {

class IDynamicDungeonRenderer {
public:
    virtual Engine::Renderer* Renderer() const noexcept = 0;
    // A static renderer never moves, so no zone provider tracks it.
    virtual bool IsStatic() const noexcept = 0;

protected:
    ~IDynamicDungeonRenderer() = default;
};

// Never freed, so that listeners freed late in the program's exit can still unsubscribe.
Engine::CallbackList<void(Engine::Renderer&, Engine::Vector3)>& DynamicRendererMovedEvent();

} // namespace WildWeave
