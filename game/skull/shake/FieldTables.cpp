/*
 * Tells the engine's field tables which members of the shake detector and of the skull's shake are
 * stored, and under which names. Each entry pairs a string with a member pointer, so renaming a
 * member is harmless to stored data only while its string stays the same.
 */
#include "game/skull/shake/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/shake/BonewickShakeBehavior.h"
#include "game/skull/shake/ObjectShakeDetector.h"

namespace WildWeave {

void RegisterSkullShakeFieldTables() {
    // Both types share this one key, so they are registered together or not at all.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Shake", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<ObjectShakeDetector>("WildWeave.ObjectShakeDetector", "WildWeave")
            .Field("_sampleDuration", &ObjectShakeDetector::_sampleDuration)
            .Field("_minimumAverageVelocity", &ObjectShakeDetector::_minimumAverageVelocity)
            .Field("_minimumAverageVelocityDesktop", &ObjectShakeDetector::_minimumAverageVelocityDesktop)
            .Field("_dotThreshold", &ObjectShakeDetector::_dotThreshold)
            .Register();
        using Shake = BonewickShakeBehavior;
        // Only settings, lines and the key are listed; running state such as _timeShaken starts
        // from its initialisers.
        FieldTableBuilder<Shake>("WildWeave.BonewickShakeBehavior", "WildWeave")
            .Field("_shakenAudio", &Shake::_shakenAudio)
            .Field("_coughUpKeyAudio", &Shake::_coughUpKeyAudio)
            .Field("_minShakeDurationForAudio", &Shake::_minShakeDurationForAudio)
            .Field("_minShakeDurationForKey", &Shake::_minShakeDurationForKey)
            .Field("_stoppedDuration", &Shake::_stoppedDuration)
            .Field("_key", &Shake::_key)
            .Field("_enableKeyDelay", &Shake::_enableKeyDelay)
            .Field("_keyEjectionForce", &Shake::_keyEjectionForce)
            .Register();
    });
}

} // namespace WildWeave
