#pragma once
// Binds one UserInfo under every contract of the user, injected with the raw pose action and the gaze
// ray input when they are bound, and the null user colliders when no installer bound real ones.
#include "engine/di/Installer.h"

namespace Verrin::Scene::User {

class UserInfoInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::Scene::User
