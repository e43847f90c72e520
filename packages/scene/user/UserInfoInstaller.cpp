/*
 * Registers one shared user object and a fallback for its colliders.
 */
#include "packages/scene/user/UserInfoInstaller.h"

#include "engine/di/DiContainer.h"
#include "packages/scene/user/EmptyUserColliders.h"
#include "packages/scene/user/UserInfo.h"

namespace Verrin::Scene::User {

void UserInfoInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    // The concrete type is bound too, so UserRigManager fills the same instance that others
    // receive as IUserInfo.
    container.Bind<IUserInfo, IUserDescriptor, Actor::IHumanoidActor, Actor::IActor, UserInfo>()
        .To<UserInfo>()
        .AsSingle();
    // Checked at install time, so real colliders must be bound earlier.
    if (!container.HasBinding<IUserColliders>()) container.Bind<IUserColliders>().To<EmptyUserColliders>().AsSingle();
}

} // namespace Verrin::Scene::User
