#pragma once
// The grab of a creature built of articulated bodies follows the player's size: a bigger player grabs
// it harder and from further away. Every ArticulationBodyGrabProcessor in this object and its active
// children (found when the component first runs) gets
//
//   GrabForceMultiplier    = (player scale)^3 x sizeMultiplier
//   SnapDistanceMultiplier = player scale
//
// once when it first runs, again on each change of the player's scale, and the grab force alone when
// the size multiplier's value changes (its modifiers, filled by the container, report it). While
// disabled it follows neither. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/articulation/ArticulationBodyGrabProcessor.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Voice {

class GolemGrabStrengthHandler : public Common::WiredComponent<GolemGrabStrengthHandler>,
                                 public Engine::IInjectableComponent {
public:
    static constexpr auto Wiring() {
        return Common::WireFields(Common::GetComponentAttribute(&GolemGrabStrengthHandler::_entity));
    }

    GolemGrabStrengthHandler() = default;
    GolemGrabStrengthHandler(const GolemGrabStrengthHandler& other)
        : Common::WiredComponent<GolemGrabStrengthHandler>(other), Engine::IInjectableComponent(other),
          _sizeMultiplier(other._sizeMultiplier) {}
    ~GolemGrabStrengthHandler() override { StopListening(); }

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUserInfo(std::shared_ptr<Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    ModifiableVars::Modifiable<float>& SizeMultiplier() noexcept { return _sizeMultiplier; }
    // The processors it sets, found when it first ran.
    const std::vector<Engine::Handle<Interaction::Processors::ArticulationBodyGrabProcessor>>& GrabProcessors() const noexcept {
        return _grabProcessors;
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnUserScaleChanged(float scale);
    void OnSizeMultiplierChanged(ModifiableVars::Modifiable<float>& modifiable, const float& value);
    void SetGrabPower(float userScale);
    void SetSnapDistance(float userScale);
    float UserScale() const;

    ModifiableVars::Modifiable<float> _sizeMultiplier{1.0f};
    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::vector<Engine::Handle<Interaction::Processors::ArticulationBodyGrabProcessor>> _grabProcessors;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Voice
