#pragma once
// The game's way of changing scenes: it tells the process-wide BeforeSceneLoadEvent the scene's name,
// writes every save record, then has the runtime replace the loaded scenes by the new one. A listener's
// or the save's error is logged, skips the rest of that step, and the scene still loads. Main thread
// only; the scene components of the flow that own loading come later.
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/runtime/GameRuntime.h"

namespace Verrin::WildWeave {

using BeforeSceneLoadHandler = Engine::Delegate<void(const std::string& sceneName)>;

class LoadSceneManager {
public:
    LoadSceneManager() = delete;

    static void SubscribeBeforeSceneLoadEvent(const BeforeSceneLoadHandler& handler);
    static void UnsubscribeBeforeSceneLoadEvent(const BeforeSceneLoadHandler& handler);

    // Returns once the load has been asked for.
    static void LoadScene(const std::string& sceneName, Engine::GameRuntime::BindingsMethod extraBindings = {});
};

} // namespace Verrin::WildWeave
