/*
 * Ties the stored names of the editor data to the members of the crystal and its button. A single
 * function registers the grenade's tables first and then both tables here, under one shared key.
 */
#include "game/dungeon/vocryst/VocrystFieldTables.h"

#include <string>

#include "engine/scene/data/FieldTable.h"
#include "game/dungeon/vocryst/Vocryst.h"
#include "game/dungeon/vocryst/VocrystButtonPress.h"
#include "game/explosive/grenade/FieldTables.h"
#include "packages/common/assets/PrefabCodec.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code {

namespace {
// Serves both as the prefix of the registered type names and as the key of the one-time
// registration, so changing it changes both.
constexpr const char* Space = "Verrin.WildWeave.TESSERA.Rodivezer.Archetypes.Observer_Prison.Props.Grenade.Vocryst.Code";
// Named("VocrystButtonPress") gives the text of Space, a dot and VocrystButtonPress.
std::string Named(const char* type) { return std::string(Space) + "." + type; }
} // namespace

// The grenade's tables go first because the crystal's table names Grenade as its base.
void RegisterVocrystFieldTables() {
    ::WildWeave::RegisterGrenadeFieldTables();
    // One key covers both tables, so a table added for this namespace belongs inside this lambda;
    // a second call with the same key would not run.
    Engine::FieldTables::RegisterOnce(Space, [] {
        using Engine::FieldTableBuilder;
        using V = Vocryst;
        // The strings are the names used in stored data and are separate from the member names: a
        // member can be renamed freely while its string stays. Run-time state such as the routines
        // and the recording is left out.
        FieldTableBuilder<V>(Named("Vocryst"), "WildWeave")
            .Base<::WildWeave::Grenade>()
            .Field("_recordTime", &V::_recordTime)
            .Field("_silenceTimeMax", &V::_silenceTimeMax)
            .Field("_waitTimeUntilRecord", &V::_waitTimeUntilRecord)
            .Field("_chargedBlinkingInterval", &V::_chargedBlinkingInterval)
            .Field("_volumeMultiplier", &V::_volumeMultiplier)
            .Field("_explosionRadius", &V::_explosionRadius)
            .Field("_explosionForce", &V::_explosionForce)
            .Field("_explosionDamage", &V::_explosionDamage)
            .Field("_tickSoundEnd", &V::_tickSoundEnd)
            .Field("_tickSoundStartRecord", &V::_tickSoundStartRecord)
            .Field("_microphoneErrorAudio", &V::_microphoneErrorAudio)
            .Field("_mainRenderer", &V::_mainRenderer)
            .Field("_buttonRenderer", &V::_buttonRenderer)
            .Field("_speakingColorMax", &V::_speakingColorMax)
            .Field("_speakingColorMin", &V::_speakingColorMin)
            .Field("_chargedColorMax", &V::_chargedColorMax)
            .Field("_chargedColor", &V::_chargedColor)
            .Field("_buttonColorRecLow", &V::_buttonColorRecLow)
            .Field("_waveEffect", &V::_waveEffect)
            .Field("_particleCountMultiplier", &V::_particleCountMultiplier)
            .Register();
        using B = VocrystButtonPress;
        // Has no Base entry, since the button derives straight from SceneComponent and adds just
        // these two editor values.
        FieldTableBuilder<B>(Named("VocrystButtonPress"), "WildWeave")
            .Field("_canPressDelay", &B::_canPressDelay)
            .Field("_buttonPressAudio", &B::_buttonPressAudio)
            .Register();
    });
}

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade::Vocryst::Code
