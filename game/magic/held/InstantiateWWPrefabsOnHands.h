#pragma once
// Makes the magic's hand template when it starts, through the scene's container so that the copy is
// injected: the headset template while a headset runtime is active (as the rig's IsVR), the flat-screen
// template otherwise. The copy is a child of this component's object (the hand), so the hand's magic
// moves and turns with the hand. Nothing happens when the scene has no held magic or the chosen
// template is missing. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/assets/Prefab.h"

namespace Engine::DI {
class DiContainer;
}

namespace WildWeave {

class InstantiateWWPrefabsOnHands : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetPrefabs(Verrin::Common::Prefab headset, Verrin::Common::Prefab desktop) {
        _WWSpecificPrefab = headset;
        _desktopWWSpecificPrefab = desktop;
    }

    // The copy made at start; null before, or when nothing was made.
    Engine::SceneObject* Instance() const noexcept { return _instance.Get(); }

protected:
    void Start() override;

private:
    friend void RegisterHeldMagicFieldTables(); // the stored fields' table
    Verrin::Common::Prefab _WWSpecificPrefab;
    Verrin::Common::Prefab _desktopWWSpecificPrefab;
    Engine::Ref<WildWeaveBehavior> _wildWeave;
    std::weak_ptr<Engine::DI::DiContainer> _container;
    Engine::Handle<Engine::SceneObject> _instance;
};

} // namespace WildWeave
