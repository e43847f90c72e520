#pragma once
// A control or animation of the scene opens the menu through OpenMenuWithEvent (MenuOptionEvent with
// Open, no target), unless the context entity's input is disabled. Main thread only.
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Menu {

class OpenMenu : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }
    void SetEntity(Entities::Entity entity) { _entity = entity; }

    void OpenMenuWithEvent();

private:
    Entities::Entity _entity;
};

} // namespace Verrin::Menu
