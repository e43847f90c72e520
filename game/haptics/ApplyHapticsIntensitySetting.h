#pragma once
// Applies the accessibility record's haptics intensity to the haptics executor's amplitude multiplier:
// at once when enabled (or when injected while enabled) and at every change of the record while
// enabled, so an intensity of 0 silences every vibration. Nothing happens until both are injected.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/AccessibilitySaveData.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace WildWeave {

class ApplyHapticsIntensitySetting : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ApplyHapticsIntensitySetting() = default;
    ApplyHapticsIntensitySetting(const ApplyHapticsIntensitySetting& other)
        : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {}
    ~ApplyHapticsIntensitySetting() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    void OnHapticsIntensityChanged(float hapticsIntensity);

    std::shared_ptr<Verrin::WildWeave::Save::AccessibilitySaveData> _accessibilitySaveData;
    std::shared_ptr<Verrin::Input::IHapticsExecutor> _hapticsExecutor;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();

    // The record listened to, so the unsubscription reaches the one subscribed to.
    std::shared_ptr<Verrin::WildWeave::Save::AccessibilitySaveData> _subscribed;
};

} // namespace WildWeave
