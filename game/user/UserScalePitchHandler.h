#pragma once
// Bends the pitch of the audio mixers with the user's size: a small user hears them lower, a giant
// higher. The pitch (1 plus the pitch range at the scale's place in the scale range, clamped) is
// written to the exposed parameter of every mixer, in order, when the scale changes and once when the
// user is loaded. A mixer without that parameter is logged. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Entities {

class UserScalePitchHandler : public Common::WiredComponent<UserScalePitchHandler>, public Engine::IInjectableComponent {
public:
    static constexpr auto Wiring() {
        return Common::WireFields(Common::GetComponentAttribute(&UserScalePitchHandler::_entity));
    }

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // The pitch for a scale with this component's ranges.
    float PitchForScale(float scale) const;

    std::vector<Engine::Handle<Engine::AudioMixer>> _audioMixers;
    std::string _nameOfExposedField = "MasterPitch";
    Common::Range _pitchRange{-0.5f, 0.5f};
    Common::Range _scaleRange{0.5f, 1.5f};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScaleChanged(float scale);
    void OnLoaded();

    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
};

} // namespace Verrin::WildWeave::Entities
