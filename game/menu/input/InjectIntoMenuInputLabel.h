#pragma once
// On the menu's document object: when created, has the injection container inject every
// MenuInputLabel under the document's root. Main thread only.
#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Menu {

class InjectIntoMenuInputLabel : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in.Method(this, &InjectIntoMenuInputLabel::Construct); }
    void Construct(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }
    void SetContainer(const std::shared_ptr<Engine::DI::DiContainer>& container) { _container = container; }

protected:
    void Awake() override;

private:
    std::weak_ptr<Engine::DI::DiContainer> _container;
};

} // namespace Verrin::Menu
