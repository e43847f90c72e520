#include "game/flow/LoadSceneManager.h"

#include <exception>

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
    try {
        BeforeSceneLoadEvent().Invoke(sceneName);
        Saving::SaveDataInstaller::SaveAll();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e);
    } catch (...) {
        Engine::Log::Error("Unknown exception before loading the scene '" + sceneName + "'.");
    }
    Engine::GameRuntime::LoadScene(sceneName, Engine::LoadSceneMode::Single, std::move(extraBindings));
}

} // namespace Verrin::WildWeave
