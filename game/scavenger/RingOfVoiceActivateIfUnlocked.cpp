/*
 * One look at the microphone record as the component wakes decides whether the wired ring object
 * is switched on; nothing here checks again, so a tutorial finished afterwards takes effect
 * through this class only when another instance wakes.
 */
#include "game/scavenger/RingOfVoiceActivateIfUnlocked.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"

namespace Scavenger_Update {

RingOfVoiceActivateIfUnlocked::RingOfVoiceActivateIfUnlocked() {
    static const bool registered = (Engine::ComponentTypes::Register<RingOfVoiceActivateIfUnlocked>(
                                        &RingOfVoiceActivateIfUnlocked::CopyFields),
                                    true);
    (void)registered;
}

void RingOfVoiceActivateIfUnlocked::CopyFields(const RingOfVoiceActivateIfUnlocked& from,
                                               RingOfVoiceActivateIfUnlocked& to) {
    to._voiceRing = from._voiceRing;
    to._micSaveData = from._micSaveData;
}

void RingOfVoiceActivateIfUnlocked::InjectMembers(Engine::DI::Injector& in) { in.Optional(_micSaveData); }

void RingOfVoiceActivateIfUnlocked::Awake() {
    // With no record bound the tutorial counts as unfinished, and the ring keeps the active state
    // it was set up with.
    if (_micSaveData == nullptr || !_micSaveData->TutorialFinished()) return;
    if (Engine::SceneObject* ring = _voiceRing.Get()) ring->SetActive(true);
}

} // namespace Scavenger_Update
