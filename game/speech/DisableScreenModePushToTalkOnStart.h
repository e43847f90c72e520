#pragma once
// Turns flat-screen push-to-talk off in the "microphone" record when it starts, on the platforms of its
// mask only (the gate then opens by loudness there). A new mask excludes nothing, so it applies
// everywhere. Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::Save {
class MicSaveData;
}

namespace Verrin::WildWeave::Speech {

class DisableScreenModePushToTalkOnStart : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    DisableScreenModePushToTalkOnStart();
    static void CopyFields(const DisableScreenModePushToTalkOnStart& from, DisableScreenModePushToTalkOnStart& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data, and the record when no container injects it.
    void SetPlatformMask(PlatformMask mask) noexcept { _platformMask = mask; }
    void SetMicSaveData(std::shared_ptr<Save::MicSaveData> micSaveData) { _micSaveData = std::move(micSaveData); }

    void Start() override;

private:
    PlatformMask _platformMask;
    std::shared_ptr<Save::MicSaveData> _micSaveData;
};

} // namespace Verrin::WildWeave::Speech
