#pragma once
// The dungeon-layout generator's instantiation hook made through the container: every tile and prop
// the generator places is made by the injecting template instantiator of the container that injected
// this component, so the copy's components are injected before they wake. Instantiate before this
// component was injected (or once its container is gone) throws InvalidOperationException. Main
// thread only.
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/dungeon/IDungeonObjectInstantiator.h"

namespace Verrin::WildWeave {

class DungeonPrefabInstantiator final : public Engine::SceneComponent,
                                        public Engine::IInjectableComponent,
                                        public Engine::IDungeonObjectInstantiator {
public:
    DungeonPrefabInstantiator();
    static void CopyFields(const DungeonPrefabInstantiator&, DungeonPrefabInstantiator&) {}

    void InjectMembers(Engine::DI::Injector& in) override;

    // The copy of `objectTemplate` at the world pose, under `parent` (null: the active scene's root).
    Engine::SceneObject* Instantiate(const Engine::ObjectTemplate& objectTemplate, Engine::Vector3 position,
                                     Engine::Quaternion rotation, Engine::Transform* parent) override;

private:
    void Construct(Engine::DI::DiContainer& container);
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
};

} // namespace Verrin::WildWeave
