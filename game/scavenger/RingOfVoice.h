#pragma once
// The voice ring: its presence on a wearable's object marks that entity as the voice ring. As much of
// it as the voice pieces need: it follows being worn, the microphone's allowance and the player's
// consent, and comes alive when all three hold.
//
// Put on (WearablePutOnEvent with the ring as source, After band, order 11): worn; the "microphone"
// record remembers it was equipped; alive if the microphone may be used this run and the player
// consented. Alive: RingPutOnEvent is raised globally and VoiceMagicBlockerComponent leaves the
// player's entity; ShouldPlayEffects is cleared (the effects play once per take-off). The consent's
// change (the "voice-disclaimer" record): given while worn and not alive, it comes alive; withdrawn,
// it is no longer alive. Taken off (WearableTakenOffEvent with the ring as source, order -10): not worn,
// not alive, ShouldPlayEffects set again, the blocker back on the player; the record's equipped flag is
// cleared unless the take-off was forced.
//
// Its glow, sounds, haptics and hiding are not built. Main thread only.
#include <memory>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/explosions/WearablePutOnEvent.h"
#include "game/damage/explosions/WearableTakenOffEvent.h"
#include "game/save/MicSaveData.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "game/save/VoiceDisclaimerSaveData.h"
#include "packages/entities/core/Entity.h"

namespace Scavenger_Update {

class RingOfVoice : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    RingOfVoice();
    static void CopyFields(const RingOfVoice& from, RingOfVoice& to);
    void InjectMembers(Engine::DI::Injector& in) override;
    // The records and the player's entity when no container injects them; set before the ring wakes.
    void SetReferences(std::shared_ptr<Verrin::WildWeave::Save::VoiceDisclaimerSaveData> saveData,
                       std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> micSaveData,
                       std::shared_ptr<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData> session,
                       Verrin::Entities::Entity userEntity);

    // Whether the next coming alive plays its sound and vibration; set again by each take-off.
    static bool ShouldPlayEffects() noexcept;
    static void SetShouldPlayEffects(bool value) noexcept;

    // The ring component on the entity's scene object, or null.
    static RingOfVoice* Of(Verrin::Entities::Entity entity);

    bool IsBeingWorn() const noexcept { return _isBeingWorn; }
    bool HasInitialized() const noexcept { return _hasInitialized; }
    Verrin::Entities::Entity RingEntity() const noexcept { return _entity; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPutOn(::WildWeave::WearablePutOnEvent& entityEvent);
    void OnTakenOff(::WildWeave::WearableTakenOffEvent& entityEvent);
    void OnUserConsentedChanged(bool consented);
    void Initialize();

    std::shared_ptr<Verrin::WildWeave::Save::VoiceDisclaimerSaveData> _saveData;
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> _micSaveData;
    std::shared_ptr<Verrin::WildWeave::Save::MicrophoneSettingsSessionSaveData> _microphoneSettingsSessionSaveData;
    Verrin::Entities::Entity _userEntity;
    Verrin::Entities::Entity _entity;
    bool _isBeingWorn = false;
    bool _hasInitialized = false;
    bool _subscribed = false;
};

} // namespace Scavenger_Update
