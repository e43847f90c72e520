#pragma once
// The installer of the player's rig, a component on the rig's object. It binds into its container, in
// this order:
//   - UserInfo under every contract of the user and as itself (single);
//   - the body history, RuntimeUserHistory, under its contracts (single; the kernel ticks it once per
//     frame and disposes it);
//   - the rig transform the hands are made under, as an ITransform (cached; none set: the scene root);
//   - the rig's colliders (IUserColliders) from the editor's UserColliders; without them it logs an
//     error and binds the null colliders, so the rig still composes;
//   - for each hand, under the id Hand::Left or Hand::Right: its HandReferences, Entity,
//     UserGrabHandler and SkinnedMeshRenderer, resolved from the hand's sub-container. That container
//     is made once, at the first resolve, from a copy of the hand's template under the rig transform
//     (an ObjectContext: the copy's installers, its UserHandInstaller among them, run in it and its
//     components are injected from it before the copy wakes). The headset's templates are used while
//     the headset display is on, the flat screen's otherwise;
//   - UserEntities (single): User from the container's Entity without id, the hands by id;
//   - the user's entity, UserEntity (cached): the first resolve gives the user's entity a
//     HandsComponent with both hands, when it has none;
//   - the screen fade of the user's camera, IScreenFade (UserScreenFade, single).
//
// UserInfo takes the raw pose action by its id itself. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Injector.h"
#include "engine/di/Installer.h"
#include "engine/di/Interfaces.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/scene/fade/IScreenFade.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserColliders.h"

namespace Verrin::WildWeave {

// The object template of each hand (editor data). Each carries a UserHandInstaller and an entity proxy.
struct HandPrefabs {
    Engine::Handle<Engine::ObjectTemplate> LeftHand;
    Engine::Handle<Engine::ObjectTemplate> RightHand;
};

class UserInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
    friend void RegisterFlowInstallersFieldTables();
public:
    // The screen fade of the user's head camera. Before the rig has loaded (or while the camera has no
    // ScreenFade) a call is kept, replacing the one kept before; the rig's loading runs the kept call
    // once on the camera's fade when there is one and drops it either way. The fade is looked up once
    // the rig has loaded and kept (a handle: one destroyed since counts as none).
    class UserScreenFade final : public Scene::IScreenFade, public Engine::DI::IInitializable {
    public:
        using DiInterfaces = Engine::DI::Interfaces<Scene::IScreenFade>;

        UserScreenFade() = default;
        ~UserScreenFade() override;
        UserScreenFade(const UserScreenFade&) = delete;
        UserScreenFade& operator=(const UserScreenFade&) = delete;

        void InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

        // Runs the kept call at once when the rig has loaded, else when it loads.
        void Initialize() override;
        void Fade(float duration, float from, float to) override;
        void SetFadeAmount(float amount) override;

    private:
        struct QueuedCall {
            bool isFade = true;
            float duration = 0.0f;
            float from = 0.0f;
            float to = 0.0f;
            float amount = 0.0f;
        };

        void OnUserLoaded();
        // The camera's fade; null while the rig has not loaded or the camera has none.
        ScreenFade* FindScreenFade();
        static void Run(ScreenFade& fade, const QueuedCall& call);

        std::shared_ptr<Scene::User::IUserInfo> _userInfo;
        Engine::Handle<ScreenFade> _screenFade;
        bool _lookedUp = false;
        bool _subscribed = false;
        std::optional<QueuedCall> _queuedAction;
    };

    UserInstaller();

    void InstallBindings() override;

    // Editor data.
    void SetHandPrefabs(HandPrefabs vrHandPrefabs, HandPrefabs desktopHandPrefabs) {
        _vrHandPrefabs = vrHandPrefabs;
        _desktopHandPrefabs = desktopHandPrefabs;
    }
    void SetParentRigTransform(Engine::Transform* parentRigTransform) { _parentRigTransform = parentRigTransform; }
    void SetUserColliders(Scene::User::UserColliders* userColliders) { _userColliders = userColliders; }

    static void CopyFields(const UserInstaller& from, UserInstaller& to);

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    HandPrefabs _vrHandPrefabs;
    HandPrefabs _desktopHandPrefabs;
    Engine::Handle<Engine::Transform> _parentRigTransform;
    Engine::Handle<Scene::User::UserColliders> _userColliders;
};

} // namespace Verrin::WildWeave
