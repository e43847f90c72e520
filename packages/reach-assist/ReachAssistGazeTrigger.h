#pragma once
// Flat screen: selects the object the player looks at, by a ray cast along the head's gaze ray.
#include <memory>

#include "packages/common/math/Range.h"
#include "packages/reach-assist/ReachAssistTrigger.h"

namespace Verrin::Scene::User {
class IUserInfo;
}

namespace Verrin::ReachAssist {

class ReachAssistGazeTrigger final : public ReachAssistTrigger {
public:
    struct Settings {
        // Only the maximum is used: the length of the ray.
        Common::Range _distanceRange{0.0f, 10.0f};
        int32_t _layerMask = -1;
    };

    ReachAssistGazeTrigger(Settings settings, std::shared_ptr<Scene::User::IUserInfo> userInfo)
        : _settings(settings), _userInfo(std::move(userInfo)) {}

protected:
    void ProcessReachAssistSelection() override;

private:
    Settings _settings;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
};

} // namespace Verrin::ReachAssist
