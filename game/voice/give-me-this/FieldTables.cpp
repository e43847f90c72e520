#include "game/voice/give-me-this/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/dispatch/FieldTables.h"
#include "game/voice/dispatch/VoiceEventCodec.h"
#include "game/voice/give-me-this/GiveMeThisVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

void RegisterVoiceGiveMeThisFieldTables() {
    // The commands of the list are the mapped voice events' types.
    RegisterVoiceDispatchFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.GiveMeThis", [] {
        Engine::FieldTableBuilder<GiveMeThisVoiceEventHandler>("Verrin.WildWeave.Voice.GiveMeThisVoiceEventHandler", "WildWeave")
            .Field("_magicCommands", &GiveMeThisVoiceEventHandler::MagicCommands, &GiveMeThisVoiceEventHandler::SetMagicCommands)
            // Raised by run-time type, as the invoker's mapped events are.
            .AfterLoad([](GiveMeThisVoiceEventHandler& handler) {
                for (const auto& command : handler.MagicCommands()) command->EnterForRunTimeDispatch();
            })
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
