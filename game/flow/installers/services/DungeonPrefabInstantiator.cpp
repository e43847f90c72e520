/*
 * Places dungeon pieces through a dependency-injection container. Injection calls Construct, which
 * remembers the container; each Instantiate then locks that reference and hands the container the
 * template and its pose. Injection therefore has to come before the first Instantiate.
 */
#include "game/flow/installers/services/DungeonPrefabInstantiator.h"

#include "engine/base/Exceptions.h"
#include "engine/di/Injector.h"
#include "engine/runtime/ObjectTemplateInstantiator.h"
#include "engine/runtime/TemplatePlacement.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

DungeonPrefabInstantiator::DungeonPrefabInstantiator() {
    static const bool registered =
        (Engine::ComponentTypes::Register<DungeonPrefabInstantiator>(&DungeonPrefabInstantiator::CopyFields), true);
    (void)registered;
}

void DungeonPrefabInstantiator::InjectMembers(Engine::DI::Injector& in) { in.Method(this, &DungeonPrefabInstantiator::Construct); }

// The reference is weak, so this component does not keep the container alive.
void DungeonPrefabInstantiator::Construct(Engine::DI::DiContainer& container) { _instantiator = container.weak_from_this(); }

Engine::SceneObject* DungeonPrefabInstantiator::Instantiate(const Engine::ObjectTemplate& objectTemplate, Engine::Vector3 position,
                                                            Engine::Quaternion rotation, Engine::Transform* parent) {
    // The shared pointer holds the container for the whole call, even if its last other owner lets
    // go while the copy is being made.
    const std::shared_ptr<Engine::DI::DiContainer> container = _instantiator.lock();
    if (!container)
        throw Engine::InvalidOperationException("The dungeon instantiator on '" + sceneObject().name() +
                                                "' has no container: it was not injected.");
    return container->InstantiateTemplate<Engine::ObjectTemplateInstantiator>(
        objectTemplate, Engine::TemplatePlacement::At(position, rotation, parent));
}

} // namespace Verrin::WildWeave
