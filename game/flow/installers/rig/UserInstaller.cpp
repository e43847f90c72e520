/*
 * Composes the player's rig in the container and supplies a screen fade that can be called before
 * the rig exists. Most bindings are lazy: the hands, the entities and the rig transform are made
 * when first resolved, while the choice of hand templates and the check for colliders happen at
 * install time. The fade holds back the latest request until the user's loaded event, then passes
 * it to the component on the head camera.
 */
#include "game/flow/installers/rig/UserInstaller.h"

#include <string>

#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/HandEntity.h"
#include "game/user/UserEntity.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/transforms/TransformWrapper.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/actor/IActor.h"
#include "packages/scene/user/EmptyUserColliders.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/IUserColliders.h"
#include "packages/scene/user/IUserDescriptor.h"
#include "packages/scene/user/UserInfo.h"

namespace Verrin::WildWeave {

namespace {

void RegisterUserInstallerCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<UserInstaller>(&UserInstaller::CopyFields), true);
    (void)registered;
}

} // namespace

// ---- UserScreenFade ----

UserInstaller::UserScreenFade::~UserScreenFade() {
    // The event holds a delegate to this object, so it has to be removed while still pending. The
    // delegate is rebuilt from the same method and object to match the one subscribed.
    if (_subscribed && _userInfo)
        _userInfo->UnsubscribeLoadedEvent(Engine::Action::From<&UserScreenFade::OnUserLoaded>(this));
}

void UserInstaller::UserScreenFade::Initialize() {
    if (!_userInfo) return;
    // A rig that has loaded already will not raise the event for a late subscriber, so the handler
    // is called directly.
    if (_userInfo->IsLoaded()) {
        OnUserLoaded();
        return;
    }
    _userInfo->SubscribeLoadedEvent(Engine::Action::From<&UserScreenFade::OnUserLoaded>(this));
    _subscribed = true;
}

void UserInstaller::UserScreenFade::OnUserLoaded() {
    // The rig clears its loaded event once raised.
    _subscribed = false;
    if (!_queuedAction) return;
    // The call is copied and the queue emptied before running it, so the request is used up even
    // when the camera has no fade.
    const QueuedCall call = *_queuedAction;
    _queuedAction.reset();
    if (ScreenFade* fade = FindScreenFade()) Run(*fade, call);
}

ScreenFade* UserInstaller::UserScreenFade::FindScreenFade() {
    // Tested before the lookup flag is set, so a call made too early does not use up the single
    // lookup.
    if (!_userInfo || !_userInfo->IsLoaded()) return nullptr;
    if (!_lookedUp) {
        // Set before searching, so a missing head, camera or fade is remembered too and the search
        // is not repeated.
        _lookedUp = true;
        Scene::User::IUserHead* head = _userInfo->Head();
        Engine::Camera* camera = head != nullptr ? head->Camera() : nullptr;
        if (camera != nullptr) _screenFade = camera->sceneObject().GetComponent<ScreenFade>();
    }
    return _screenFade.Get();
}

// Only the fields of the chosen kind are read; the others are zero fillers from the caller.
void UserInstaller::UserScreenFade::Run(ScreenFade& fade, const QueuedCall& call) {
    if (call.isFade)
        fade.Fade(call.duration, call.from, call.to);
    else
        fade.SetFadeAmount(call.amount);
}

void UserInstaller::UserScreenFade::Fade(float duration, float from, float to) {
    const QueuedCall call{true, duration, from, to, 0.0f};
    if (ScreenFade* fade = FindScreenFade())
        Run(*fade, call);
    else
        _queuedAction = call;
}

void UserInstaller::UserScreenFade::SetFadeAmount(float amount) {
    const QueuedCall call{false, 0.0f, 0.0f, 0.0f, amount};
    if (ScreenFade* fade = FindScreenFade())
        Run(*fade, call);
    else
        _queuedAction = call;
}

// ---- UserInstaller ----

UserInstaller::UserInstaller() { RegisterUserInstallerCopy(); }

void UserInstaller::CopyFields(const UserInstaller& from, UserInstaller& to) {
    to._vrHandPrefabs = from._vrHandPrefabs;
    to._desktopHandPrefabs = from._desktopHandPrefabs;
    to._parentRigTransform = from._parentRigTransform;
    to._userColliders = from._userColliders;
}

// Only references to components within the cloned hierarchy need remapping; the hand templates
// keep the handles that CopyFields gave them.
void UserInstaller::OnAfterClone(const Engine::ComponentRemap& remap) {
    _parentRigTransform = remap.Map(_parentRigTransform.Get());
    _userColliders = remap.Map(_userColliders.Get());
}

void UserInstaller::InstallBindings() {
    using namespace Scene::User;
    using Common::Hand;
    Engine::DI::DiContainer& container = Container();

    container.Bind<IUserInfo, IUserDescriptor, Scene::Actor::IHumanoidActor, Scene::Actor::IActor, UserInfo>()
        .To<UserInfo>()
        .AsSingle();
    container.BindInterfacesTo<Gestures::RuntimeUserHistory>().AsSingle();

    // A copy of the handle is captured by the factory below, which therefore does not depend on
    // this installer's field when it runs later.
    const Engine::Handle<Engine::Transform> parent = _parentRigTransform;
    if (parent.Get() != nullptr)
        container.Bind<Common::ITransform>()
            .FromMethod([parent] { return std::make_shared<Common::TransformWrapper>(parent.Get()); })
            .AsCached();

    if (Scene::User::UserColliders* colliders = _userColliders.Get()) {
        container.Bind<IUserColliders>().FromInstance(colliders);
    } else {
        Engine::Log::Error("The UserInstaller '" + sceneObject().name() +
                               "' has no user colliders: the rig's colliders are not bound.",
                           &sceneObject());
        container.Bind<IUserColliders>().To<EmptyUserColliders>().AsSingle();
    }

    // Decided once, during installation; switching the headset display on or off afterwards does
    // not change the templates.
    const HandPrefabs& prefabs = Engine::XRManager::isDeviceActive() ? _vrHandPrefabs : _desktopHandPrefabs;
    const auto bindHand = [&](Hand hand, const Engine::Handle<Engine::ObjectTemplate>& prefab) {
        // The hand id keeps the two sets of identical contracts apart, so a resolve of any of
        // these types must name the hand.
        container.Bind<HandReferences, ::Verrin::Entities::Entity, Interaction::Handlers::UserGrabHandler, Engine::SkinnedMeshRenderer>()
            .WithId(hand)
            .FromSubContainerResolve(Engine::ObjectContext::FromNewTemplate(prefab, parent))
            .AsCached();
    };
    bindHand(Hand::Left, prefabs.LeftHand);
    bindHand(Hand::Right, prefabs.RightHand);

    container.Bind<::Verrin::Entities::UserEntities>().AsSingle();
    container.Bind<Entities::UserEntity>()
        .FromMethod([](Engine::DI::DiContainer& c) {
            const auto entities = c.Resolve<::Verrin::Entities::UserEntities>();
            const ::Verrin::Entities::Entity user = entities->User;
            // TryAdd keeps a HandsComponent that is already on the user's entity. Resolving
            // UserEntities just before needs both hand entities, so the first resolve of
            // UserEntity also brings the hands into being.
            user.TryAdd(::WildWeave::HandsComponent(entities->LeftHand, entities->RightHand));
            return Entities::UserEntity(user);
        })
        .AsCached();

    container.BindInterfacesTo<UserScreenFade>().AsSingle();
}

} // namespace Verrin::WildWeave
