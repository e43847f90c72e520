#pragma once
// The installer on each hand's object template. It runs in the hand's own sub-container (made by
// UserInstaller from a copy of the template) and binds, from its editor references into the copy:
// the grab handler (as UserGrabHandler and IGrabHandler), the touch handler (TouchHandler and
// ITouchHandler) and the hand's InputSource; the hand (Common::Hand, Left for the left hand and Right
// for any other source); the hand colliders (HandColliders and IHandColliders), the animator, the
// skinned mesh renderer (as itself and as a Renderer) and the HandReferences; the rig transform taken
// from the parent container; and the set of physic materials whose contacts make no vibration.
//
// When the copy's root carries an entity proxy it also binds the proxy and its Entity, puts the hand's
// InputSource and grab handler on that entity as value components (added or replaced) and binds the
// entity as the HandEntity. A reference left unset binds nothing for it; a hand without a proxy is
// logged and binds no entity, so resolving the hand fails. Main thread only.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/interaction/handlers/TouchHandler.h"
#include "packages/scene/user/HandReferences.h"

namespace Verrin::WildWeave {

class UserHandInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
    friend void RegisterFlowInstallersFieldTables();
public:
    UserHandInstaller();

    // The rig transform, from the parent container only (the scene's), when bound.
    void InjectMembers(Engine::DI::Injector& in) override;
    void InstallBindings() override;

    // Editor data: references into the hand's own template.
    void SetReferences(Interaction::Handlers::UserGrabHandler* grabHandler, Interaction::Handlers::TouchHandler* touchHandler,
                       Interaction::Hand::HandColliders* handColliders, Scene::User::HandReferences* handReferences) {
        _grabHandler = grabHandler;
        _touchHandler = touchHandler;
        _handColliders = handColliders;
        _handReferences = handReferences;
    }
    void SetInputSource(Input::InputSource inputSource) noexcept { _inputSource = inputSource; }
    void SetVisuals(Engine::Animator* animator, Engine::SkinnedMeshRenderer* renderer) {
        _animator = animator;
        _renderer = renderer;
    }
    void SetIgnoreHapticsPhysicMaterials(std::vector<Engine::PhysicMaterial*> materials);

    Input::InputSource InputSource() const noexcept { return _inputSource; }

    static void CopyFields(const UserHandInstaller& from, UserHandInstaller& to);

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    Engine::Handle<Interaction::Handlers::UserGrabHandler> _grabHandler;
    Engine::Handle<Interaction::Handlers::TouchHandler> _touchHandler;
    Input::InputSource _inputSource = Input::InputSource::LeftHand;
    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<Engine::SkinnedMeshRenderer> _renderer;
    Engine::Handle<Interaction::Hand::HandColliders> _handColliders;
    Engine::Handle<Scene::User::HandReferences> _handReferences;
    std::vector<Engine::Handle<Engine::PhysicMaterial>> _ignoreHapticsPhysicMaterials;
    std::shared_ptr<Common::ITransform> _parentRigTransform;
};

} // namespace Verrin::WildWeave
