/*
 * Binds the subtitle and dialog displays and the select action of the hold button. Each display is
 * made from its template at the first request, then placed under the user rig, at once or through
 * the rig's loaded event. The displays share one factory, NewDisplay, which differs only in the
 * service type and template it is given.
 */
#include "game/flow/installers/services/UIInstaller.h"

#include <memory>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/ComponentInNewTemplate.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/ui/IDialog.h"
#include "packages/ui/ISubtitles.h"
#include "packages/ui/widgets/UIHoldButton.h"

namespace Verrin::WildWeave {

namespace {

// Takes a handle because the display may be gone by the time the rig loads; a missing display or
// rig root leaves everything as it is.
void ParentUnderRig(const Engine::Handle<Engine::SceneObject>& display, Scene::User::UserInfo& userInfo) {
    Engine::SceneObject* made = display.Get();
    Engine::SceneObject* root = userInfo.GameObject();
    if (made != nullptr && root != nullptr) made->transform().SetParent(&root->transform());
}

// The display's component from a new copy of the template, put under the rig once it has loaded.
template <class TService>
auto NewDisplay(Engine::Handle<Engine::ObjectTemplate> prefab) {
    return [prefab](Engine::DI::DiContainer& container) -> TService* {
        TService* service = Engine::ComponentInNewTemplate<TService>(prefab)(container);
        // A validating container stops here, before the rig is resolved or anything is moved.
        if (service == nullptr || container.IsValidating()) return service;
        const std::shared_ptr<Scene::User::UserInfo> userInfo = container.Resolve<Scene::User::UserInfo>();
        // The service type is an interface, so the cast finds the component behind it; a service
        // that is no component would throw std::bad_cast.
        const Engine::Handle<Engine::SceneObject> display(&dynamic_cast<Engine::Component&>(*service).sceneObject());
        if (userInfo->IsLoaded()) {
            ParentUnderRig(display, *userInfo);
        } else {
            // Held weakly, since the user info keeps this handler: a shared pointer inside it
            // would make the user info own itself.
            const std::weak_ptr<Scene::User::UserInfo> weak = userInfo;
            userInfo->SubscribeLoadedEvent(Engine::Action::FromLambda(service, [display, weak] {
                if (const std::shared_ptr<Scene::User::UserInfo> user = weak.lock()) ParentUnderRig(display, *user);
            }));
        }
        return service;
    };
}

} // namespace

void UIInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    container.Bind<UI::ISubtitles>().FromMethod(NewDisplay<UI::ISubtitles>(_subtitlesDisplayPrefab)).AsSingle();
    container.Bind<UI::IDialog>().FromMethod(NewDisplay<UI::IDialog>(_dialogDisplayPrefab)).AsSingle();
    // The lookup goes by id, while the binding made here has none, so the method does not ask for
    // itself.
    container.Bind<Input::IInputAction_Boolean>()
        .FromMethod([](Engine::DI::DiContainer& c) { return c.TryResolve<Input::IInputAction_Boolean>(SelectActionId); })
        .AsSingle()
        .WhenInjectedInto<UI::UIHoldButton>();
}

} // namespace Verrin::WildWeave
