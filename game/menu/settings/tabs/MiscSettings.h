#pragma once
// The "Misc" tab: the touch tutorial's restart, the privacy policy (its address is the menu's editor
// data, SubMenuAddresses, taken optionally: without one the button does nothing), the analytics
// consent and id, and the deletion of all progress (a global request).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/di/Injector.h"
#include "game/analytics/AnalyticsSaveData.h"
#include "game/menu/settings/ISettings.h"
#include "game/menu/sub-menus/SubMenuAddresses.h"
#include "game/save/iOSTutorialSaveData.h"

namespace Verrin::Menu::Settings {

class MiscSettings : public ISettings {
public:
    bool Enabled() const override { return true; }
    void InjectMembers(Engine::DI::Injector& in) override {
        in(_iOSTutorialSaveData);
        in(_analyticsSaveData);
        in(_addresses);
    }

    // Resets the touch tutorial's record, then loads the tower without a teleport effect.
    std::function<void()> RestartTutorial() const;
    std::function<void()> OpenPrivacyPolicy() const;
    bool DataSharing() const { return !_analyticsSaveData->HasOptedOutOfAnalytics(); }
    void SetDataSharing(bool value) { _analyticsSaveData->SetHasOptedOutOfAnalytics(!value); }
    std::string AnalyticsID() const { return _analyticsSaveData->GetAnalyticsID(); }
    std::function<void()> ResetProgress() const;

private:
    std::shared_ptr<WildWeave::Save::iOSTutorialSaveData> _iOSTutorialSaveData;
    std::shared_ptr<Analytics::Core::AnalyticsSaveData> _analyticsSaveData;
    std::optional<SubMenus::SubMenuAddresses> _addresses;
};

} // namespace Verrin::Menu::Settings
