/*
 * Decides the player's arrival in a single pass: Awake compares the requesting event, then the
 * scene left, with its wired entries, and the first match runs its callbacks through Invoke and
 * ends the search.
 */
#include "game/flow/places/CourtyardUserSpawn.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/text/Unicode.h"

namespace Verrin::WildWeave {

void CourtyardUserSpawn::Awake() {
    if (_courtyardAreaEventContainer != nullptr && _courtyardAreaEventContainer->SceneEvent.HasValue()) {
        const Engine::TypeId requested = _courtyardAreaEventContainer->SceneEvent.Type();
        for (const EventSpawnPointLoader& loader : _courtyardSpawnPointLoaders)
            if (loader.SceneEvent.HasValue() && loader.SceneEvent.Type() == requested) {
                // Returns even if the list is empty or its callbacks throw, so a matched entry
                // must place the player itself; the default is not tried.
                Invoke(loader.LoadEvent);
                return;
            }
    }
    if (_lastScene != nullptr) {
        const std::string left = Engine::Unicode::ToLowerInvariant(_lastScene->Scene);
        for (const SceneTransitionObject& transition : _sceneTransitions)
            if (Engine::Unicode::ToLowerInvariant(transition.LastScene) == left) {
                Invoke(transition.LoadInEvent);
                return;
            }
    }
    if (User::UserSpawnPoint* spawnPoint = _defaultSpawnPoint.Get())
        spawnPoint->SetEnabled(true);
    else
        Engine::Log::Error("CourtyardUserSpawn has no default spawn point: the player is not placed.", this);
}

void CourtyardUserSpawn::Invoke(const EditorEvent& editorEvent) const {
    for (const Engine::Action& callback : editorEvent) {
        try {
            // Unset callbacks are skipped, and the try sits inside the loop so one failure does
            // not stop the next.
            if (callback) callback();
        } catch (...) {
            Engine::Log::Exception(std::current_exception(), this);
        }
    }
}

} // namespace Verrin::WildWeave
