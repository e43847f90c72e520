#pragma once
// The injection context of each loaded scene. The contexts the engine's runtime makes as scenes load
// (Engine::GameRuntime) come in by themselves and leave when the runtime disposes them; others are
// registered by hand. An entry goes away with its scene (dropped at the next look-up after the unload)
// and every entry with the engine's state. Main thread only.
#include <memory>

namespace Engine {
class Scene;
}
namespace Engine::DI {
class SceneContext;
}

namespace Verrin::Scene {

class SceneContextRegistry {
public:
    // Registers (or replaces) the context of a scene. Throws ArgumentNullException for a null context.
    static void Register(const Engine::Scene& scene, std::shared_ptr<Engine::DI::SceneContext> context);
    // False when the scene had none.
    static bool Unregister(const Engine::Scene& scene);
    // The scene's context; null when it has none.
    static std::shared_ptr<Engine::DI::SceneContext> Find(const Engine::Scene& scene);
    // The context of the active scene, else of the first other loaded scene that has one; null when
    // no loaded scene has one.
    static std::shared_ptr<Engine::DI::SceneContext> FindInLoadedScenes();
    // True while the context is registered for a scene that still exists.
    static bool Contains(const Engine::DI::SceneContext& context);
    // Forgets every entry.
    static void Clear();
};

} // namespace Verrin::Scene
