#include "game/flow/LoadSceneManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "packages/saving/SaveDataInstaller.h"

namespace Verrin::WildWeave {

namespace {

// Process-wide; outlives scenes.
Engine::CallbackList<void(const std::string&)>& BeforeSceneLoadEvent() {
    static Engine::CallbackList<void(const std::string&)> event;
    return event;
}

} // namespace

void LoadSceneManager::SubscribeBeforeSceneLoadEvent(const BeforeSceneLoadHandler& handler) {
    BeforeSceneLoadEvent().Add(handler);
}

void LoadSceneManager::UnsubscribeBeforeSceneLoadEvent(const BeforeSceneLoadHandler& handler) {
    BeforeSceneLoadEvent().Remove(handler);
}

void LoadSceneManager::LoadScene(const std::string& sceneName, Engine::GameRuntime::BindingsMethod extraBindings) {
    // Two steps, each guarded alone: a broken listener must not cost the player the save.
    const auto guarded = [&sceneName](const char* step, auto&& run) {
        try {
            run();
        } catch (const std::exception& e) {
            Engine::Log::Exception(e);
        } catch (...) {
            Engine::Log::Error(std::string("Unknown exception while ") + step + " before loading the scene '" +
                               sceneName + "'.");
        }
    };
    guarded("telling the listeners", [&] { BeforeSceneLoadEvent().Invoke(sceneName); });
    guarded("saving", [] { Saving::SaveDataInstaller::SaveAll(); });
    Engine::GameRuntime::LoadScene(sceneName, Engine::LoadSceneMode::Single, std::move(extraBindings));
}

} // namespace Verrin::WildWeave
