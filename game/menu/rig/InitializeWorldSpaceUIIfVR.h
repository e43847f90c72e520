#pragma once
// In headset play the menu's document renders into the world-space panel: on creation its panel
// settings become the world-space ones; on the flat screen they stay as the file sets them. Runs ahead
// of the menu's other components. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/PanelSettings.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::Menu {

class InitializeWorldSpaceUIIfVR : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = -101;

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }
    // Editor data.
    void SetVrPanelSettings(std::shared_ptr<Engine::UIElements::PanelSettings> settings) {
        _vrPanelSettings = std::move(settings);
    }

protected:
    void Awake() override;

private:
    std::shared_ptr<Engine::UIElements::PanelSettings> _vrPanelSettings;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
};

} // namespace Verrin::Menu
