#pragma once
// Runs the wiring of a whole hierarchy: Run() of every IGetComponentAttributeContainer on an object
// and its descendants, inactive ones included, in hierarchy order. Used for a new object before it
// wakes and for a reused pooled object before it is switched on again, so the searches count the root
// as active (DefaultGetComponentResolver::PendingActivation).
namespace Engine {
class SceneObject;
}

namespace Verrin::Common {

class ComponentWiring {
public:
    // The first failing Run ends the walk; its error goes to the caller.
    static void RunAll(Engine::SceneObject& root);
    // A failing Run is logged as an exception with its component and the rest still run.
    static void RunAllGuarded(Engine::SceneObject& root);
};

} // namespace Verrin::Common
