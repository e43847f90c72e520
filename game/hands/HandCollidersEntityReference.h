#pragma once
// Lets contacts with any of the hand's colliders resolve to the hand's entity: on start, the object
// that holds the hand colliders gets a reference to the hand's entity proxy.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/hand/HandColliders.h"

namespace WildWeave {

class HandCollidersEntityReference : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_userEntity); }
    void SetUserEntity(std::shared_ptr<Verrin::Entities::EntityProxy> proxy) { _userEntity = std::move(proxy); }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Handle<Verrin::Interaction::Hand::HandColliders> _handColliders;
    std::shared_ptr<Verrin::Entities::EntityProxy> _userEntity;
};

} // namespace WildWeave
