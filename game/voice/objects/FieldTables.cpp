/*
 * Registers the field tables of the voice command components that act on objects, as one group. A
 * single guarded call runs a lambda that builds and registers one table per handler class, so a
 * repeated call has no further effect. The handlers' own behaviour plays no part here; only their
 * types and their registered names do.
 */
#include "game/voice/objects/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/objects/MakeButterflyVoiceEventHandler.h"
#include "game/voice/objects/MakeClearMagicEventHandler.h"
#include "game/voice/objects/MakeDisappearHandler.h"
#include "game/voice/objects/MakeExplodeHandler.h"
#include "game/voice/objects/MakeFallVoiceEventHandler.h"
#include "game/voice/objects/MakeFireworkEventHandler.h"
#include "game/voice/objects/MakeFrogVoiceEventHandler.h"
#include "game/voice/objects/MakeJumpHandler.h"
#include "game/voice/objects/MakeMoveHandler.h"
#include "game/voice/objects/MakeNormalVoiceEventHandler.h"
#include "game/voice/objects/MakeWeightlessHandler.h"

namespace Verrin::WildWeave::Voice {

// A new handler in this folder needs its own entry in the lambda, along with its include.
void RegisterVoiceObjectsFieldTables() {
    // The key stands for the whole group; another group using the same string would be taken as
    // already registered and skipped.
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Objects", [] {
        // The name is a plain string with dots for the C++ scopes, so renaming the class does not
        // change it. The builder is a temporary that ends with the statement, which is why
        // Register is called on it at once.
        Engine::FieldTableBuilder<MakeButterflyVoiceEventHandler>("Verrin.WildWeave.Voice.MakeButterflyVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeClearMagicEventHandler>("Verrin.WildWeave.Voice.MakeClearMagicEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeDisappearHandler>("Verrin.WildWeave.Voice.MakeDisappearHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeExplodeHandler>("Verrin.WildWeave.Voice.MakeExplodeHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeFallVoiceEventHandler>("Verrin.WildWeave.Voice.MakeFallVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeFireworkEventHandler>("Verrin.WildWeave.Voice.MakeFireworkEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeFrogVoiceEventHandler>("Verrin.WildWeave.Voice.MakeFrogVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeJumpHandler>("Verrin.WildWeave.Voice.MakeJumpHandler", "WildWeave").Register();
        Engine::FieldTableBuilder<MakeMoveHandler>("Verrin.WildWeave.Voice.MakeMoveHandler", "WildWeave").Register();
        Engine::FieldTableBuilder<MakeNormalVoiceEventHandler>("Verrin.WildWeave.Voice.MakeNormalVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MakeWeightlessHandler>("Verrin.WildWeave.Voice.MakeWeightlessHandler", "WildWeave")
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
