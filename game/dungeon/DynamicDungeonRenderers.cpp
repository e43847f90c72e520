/*
 * Holds one program-wide callback list, made on the first call and shared by all callers.
 */
#include "game/dungeon/DynamicDungeonRenderers.h"

namespace WildWeave {

Engine::CallbackList<void(Engine::Renderer&, Engine::Vector3)>& DynamicRendererMovedEvent() {
    static auto* event = new Engine::CallbackList<void(Engine::Renderer&, Engine::Vector3)>();
    return *event;
}

} // namespace WildWeave
