#pragma once
// Hand templates for the rig installers' tests: each hand carries its UserHandInstaller with the
// references it binds (grab handler, touch handler, hand colliders, hand references, animator,
// skinned mesh renderer), an entity proxy and a probe that records what its container gave it.
#include <memory>
#include <string>

#include "InstallerTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/HandEntity.h"
#include "game/flow/installers/rig/UserHandInstaller.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/handlers/TouchHandler.h"
#include "packages/scene/user/HandReferences.h"

namespace InstallerTest {

// Sits on a hand template and records what the hand's own container gives it, and what it saw when it woke.
class HandProbe : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    void InjectMembers(Engine::DI::Injector& in) override {
        in(hand);
        in(handEntity);
        in(inputSource);
        in.Optional(rig);
    }
    void Awake() override { handEntityAtAwake = handEntity; }
    static void CopyFields(const HandProbe&, HandProbe&) {}

    Verrin::Common::Hand hand = Verrin::Common::Hand::Left;
    ::WildWeave::HandEntity handEntity;
    ::WildWeave::HandEntity handEntityAtAwake;
    Verrin::Input::InputSource inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Verrin::Common::ITransform> rig;
};

// A hand template named `name`, for `source`; `withProxy` false leaves out the entity proxy.
inline Engine::ObjectTemplate* MakeHandTemplate(const std::string& name, Verrin::Input::InputSource source,
                                                bool withProxy = true) {
    using namespace Verrin::Interaction;
    if (!Engine::ComponentTypes::IsRegistered<HandProbe>())
        Engine::ComponentTypes::Register<HandProbe>(&HandProbe::CopyFields);
    Engine::ObjectTemplate* hand = Engine::ObjectTemplate::Create(name);
    Engine::SceneObject& root = hand->root();
    Engine::SceneObject* palm = Engine::SceneObject::Create("Palm", &root.transform());
    if (withProxy) root.AddComponent<Verrin::Entities::EntityBehavior>();
    auto* references = root.AddComponent<Verrin::Scene::User::HandReferences>();
    references->SetReferences(&palm->transform(), &root.transform(), &palm->transform(), &palm->transform());
    auto* grabHandler = root.AddComponent<Handlers::UserGrabHandler>();
    auto* touchHandler = root.AddComponent<Handlers::TouchHandler>();
    auto* colliders = root.AddComponent<Hand::HandColliders>();
    auto* installer = root.AddComponent<Verrin::WildWeave::UserHandInstaller>();
    installer->SetReferences(grabHandler, touchHandler, colliders, references);
    installer->SetInputSource(source);
    installer->SetVisuals(root.AddComponent<Engine::Animator>(), root.AddComponent<Engine::SkinnedMeshRenderer>());
    root.AddComponent<HandProbe>();
    return hand;
}

} // namespace InstallerTest
