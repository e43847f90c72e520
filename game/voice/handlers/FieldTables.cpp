/*
 * Ties C++ types to the textual names under which the engine's field tables know them: ten
 * concrete voice handlers and the stop command that ends their running sequences. One guarded
 * block does all of it, and every entry follows the same pattern, a builder given the type, its
 * dotted name and "WildWeave", then Register(). The stop alone takes a second step, because it is
 * an event and not a component.
 */
#include "game/voice/handlers/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/dispatch/VoiceEventCodec.h"
#include "game/voice/handlers/BouncinessConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/FrictionConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/HealthConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/MakeGluedVoiceEventHandler.h"
#include "game/voice/handlers/MakeStopVoiceEvent.h"
#include "game/voice/handlers/MassConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/PinnedVoiceEventHandler.h"
#include "game/voice/handlers/PitchConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/SizeConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/SpeedConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/StrengthConceptMultiplierVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

// Keeps no state of its own; the guard against a repeated call lies in RegisterOnce.
void RegisterVoiceHandlersFieldTables() {
    // The key stands for the whole block, so a further handler of this group belongs inside the
    // lambda, where the same guard covers it.
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Handlers", [] {
        // The stop is a mapped voice event too (VoiceEventCodec.h).
        Engine::FieldTableBuilder<MakeStopVoiceEvent>("Verrin.WildWeave.Voice.MakeStopVoiceEvent", "WildWeave").Register();
        // The field table alone does not enter the stop among the voice event types; this separate
        // call does.
        VoiceEventTypes::Register<MakeStopVoiceEvent>();
        // The name is a literal, not derived from the class, so renaming the class or its
        // namespace leaves the string as it was.
        Engine::FieldTableBuilder<BouncinessConceptMultiplierVoiceEventHandler>("Verrin.WildWeave.Voice.BouncinessConceptMultiplierVoiceEventHandler", "WildWeave")
            .Register();
        // The friction multipliers are a static constexpr table reached through a virtual method,
        // not data of an instance, so no field is named for them here.
        Engine::FieldTableBuilder<FrictionConceptMultiplierVoiceEventHandler>("Verrin.WildWeave.Voice.FrictionConceptMultiplierVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<HealthConceptMultiplierVoiceEventHandler>("Verrin.WildWeave.Voice.HealthConceptMultiplierVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeGluedVoiceEventHandler>("Verrin.WildWeave.Voice.MakeGluedVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MassConceptMultiplierVoiceEventHandler>("Verrin.WildWeave.Voice.MassConceptMultiplierVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<PinnedVoiceEventHandler>("Verrin.WildWeave.Voice.PinnedVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<PitchConceptMultiplierVoiceEventHandler>("Verrin.WildWeave.Voice.PitchConceptMultiplierVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<SizeConceptMultiplierVoiceEventHandler>("Verrin.WildWeave.Voice.SizeConceptMultiplierVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<SpeedConceptMultiplierVoiceEventHandler>("Verrin.WildWeave.Voice.SpeedConceptMultiplierVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<StrengthConceptMultiplierVoiceEventHandler>("Verrin.WildWeave.Voice.StrengthConceptMultiplierVoiceEventHandler", "WildWeave")
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
