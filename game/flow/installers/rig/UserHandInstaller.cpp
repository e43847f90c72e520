/*
 * Fills one hand's container with the components its editor handles point to, then ties the hand
 * to its entity. Cloning copies the handles first and remaps them into the copy afterwards, and
 * injection has to supply the rig transform before the bindings are installed. The entity steps
 * come last because they depend on a proxy that may be absent, while the other bindings do not.
 */
#include "game/flow/installers/rig/UserHandInstaller.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/HandEntity.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/ITouchHandler.h"
#include "packages/interaction/hand/IHandColliders.h"

namespace Verrin::WildWeave {

namespace {

void RegisterUserHandInstallerCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<UserHandInstaller>(&UserHandInstaller::CopyFields), true);
    (void)registered;
}

} // namespace

UserHandInstaller::UserHandInstaller() { RegisterUserHandInstallerCopy(); }

// Replaces the whole list; each raw pointer becomes a handle, so a material destroyed later reads
// as null.
void UserHandInstaller::SetIgnoreHapticsPhysicMaterials(std::vector<Engine::PhysicMaterial*> materials) {
    _ignoreHapticsPhysicMaterials.assign(materials.begin(), materials.end());
}

// The handles copied here still point at the source's components until OnAfterClone remaps them.
// The injected rig transform is left out, as each copy gets its own through InjectMembers.
void UserHandInstaller::CopyFields(const UserHandInstaller& from, UserHandInstaller& to) {
    to._grabHandler = from._grabHandler;
    to._touchHandler = from._touchHandler;
    to._inputSource = from._inputSource;
    to._animator = from._animator;
    to._renderer = from._renderer;
    to._handColliders = from._handColliders;
    to._handReferences = from._handReferences;
    to._ignoreHapticsPhysicMaterials = from._ignoreHapticsPhysicMaterials;
}

// Without this step a cloned hand would bind the components of the object it was copied from. The
// input source is a plain value and the materials are not remapped, so both stay as copied.
void UserHandInstaller::OnAfterClone(const Engine::ComponentRemap& remap) {
    _grabHandler = remap.Map(_grabHandler.Get());
    _touchHandler = remap.Map(_touchHandler.Get());
    _animator = remap.Map(_animator.Get());
    _renderer = remap.Map(_renderer.Get());
    _handColliders = remap.Map(_handColliders.Get());
    _handReferences = remap.Map(_handReferences.Get());
}

void UserHandInstaller::InjectMembers(Engine::DI::Injector& in) {
    // InstallBindings binds this same contract in the hand's own container, so the lookup is
    // pointed at the parent. Being optional, it leaves the pointer null when the rig has no
    // transform, and the binding is then skipped.
    in(_parentRigTransform, {.optional = true, .source = Engine::DI::InjectSource::Parent});
}

void UserHandInstaller::InstallBindings() {
    using namespace Interaction;
    Engine::DI::DiContainer& container = Container();

    if (Handlers::UserGrabHandler* grabHandler = _grabHandler.Get())
        container.Bind<Handlers::UserGrabHandler, Handlers::IGrabHandler>().FromInstance(grabHandler);
    if (Handlers::TouchHandler* touchHandler = _touchHandler.Get())
        container.Bind<Handlers::TouchHandler, Handlers::ITouchHandler>().FromInstance(touchHandler);
    container.Bind<Input::InputSource>().FromInstance(_inputSource);
    container.Bind<Common::Hand>().FromInstance(_inputSource == Input::InputSource::LeftHand ? Common::Hand::Left
                                                                                            : Common::Hand::Right);

    if (Hand::HandColliders* handColliders = _handColliders.Get())
        container.Bind<Hand::HandColliders, Hand::IHandColliders>().FromInstance(handColliders);
    if (Engine::Animator* animator = _animator.Get()) container.Bind<Engine::Animator>().FromInstance(animator);
    if (Engine::SkinnedMeshRenderer* renderer = _renderer.Get())
        container.Bind<Engine::SkinnedMeshRenderer, Engine::Renderer>().FromInstance(renderer);
    if (Scene::User::HandReferences* references = _handReferences.Get())
        container.Bind<Scene::User::HandReferences>().FromInstance(references);
    if (_parentRigTransform) container.Bind<Common::ITransform>().FromInstance(_parentRigTransform);
    // Built once per install: destroyed or unset materials are skipped and duplicates collapse, so
    // a list of A, A and a dead handle gives a set holding only A. An empty set is still bound, so
    // resolving it works without any materials.
    std::unordered_set<const Engine::PhysicMaterial*> ignored;
    for (const Engine::Handle<Engine::PhysicMaterial>& material : _ignoreHapticsPhysicMaterials)
        if (const Engine::PhysicMaterial* alive = material.Get()) ignored.insert(alive);
    container.Bind<std::unordered_set<const Engine::PhysicMaterial*>>().FromInstance(std::move(ignored));

    Entities::EntityProxy* proxy = sceneObject().GetComponent<Entities::EntityProxy>();
    if (proxy == nullptr) {
        Engine::Log::Error("The hand rig '" + sceneObject().name() + "' has no entity proxy: its Entity is not bound.",
                           &sceneObject());
        // Everything bound above stays in place; only the entity, the proxy and the HandEntity are
        // left out.
        return;
    }
    const Entities::Entity entity = proxy->Entity();
    container.Bind<Entities::Entity>().FromInstance(entity);
    container.Bind<Entities::EntityProxy>().FromInstance(proxy);
    entity.AddOrReplaceValue(_inputSource);
    // Written even when no grab handler is set, unlike the binding above; the component then holds
    // an empty reference.
    entity.AddOrReplaceValue(Engine::Ref<Handlers::IGrabHandler>(_grabHandler.Get()));
    container.Bind<::WildWeave::HandEntity>().FromInstance(::WildWeave::HandEntity(entity));
}

} // namespace Verrin::WildWeave
