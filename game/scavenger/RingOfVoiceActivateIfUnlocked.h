#pragma once
// Switches the voice ring's scene object on as it is created when the voice tutorial is finished; it
// never switches it off. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/save/MicSaveData.h"

namespace Scavenger_Update {

class RingOfVoiceActivateIfUnlocked : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = 999;

    RingOfVoiceActivateIfUnlocked();
    static void CopyFields(const RingOfVoiceActivateIfUnlocked& from, RingOfVoiceActivateIfUnlocked& to);
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetMicSaveData(std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> micSaveData) {
        _micSaveData = std::move(micSaveData);
    }

    // Editor data.
    void SetVoiceRing(Engine::SceneObject* ring) { _voiceRing = ring; }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::SceneObject> _voiceRing;
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> _micSaveData;
};

} // namespace Scavenger_Update
