/*
 * Forwards a container's scene request to GameRuntime::LoadScene after a main-thread assertion,
 * moving both binding callbacks on instead of copying them.
 */
#include "engine/runtime/SceneLoader.h"

#include "engine/core/MainThread.h"

namespace Engine {

bool SceneLoader::LoadScene(const std::string& sceneName, LoadSceneMode mode, BindingsMethod extraBindings,
                            BindingsMethod lateExtraBindings) {
    WW_ASSERT_MAIN_THREAD("SceneLoader::LoadScene");
    return GameRuntime::LoadScene(sceneName, mode, std::move(extraBindings), std::move(lateExtraBindings));
}

} // namespace Engine
