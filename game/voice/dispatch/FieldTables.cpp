#include "game/voice/dispatch/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"

namespace Verrin::WildWeave::Voice {

void RegisterVoiceDispatchFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Dispatch", [] {
        Engine::FieldTableBuilder<UserUtteranceToIntent>("Verrin.WildWeave.Voice.UserUtteranceToIntent", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<VoiceTargetObjectFinder>("Verrin.WildWeave.Voice.VoiceTargetObjectFinder", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<VoiceGenericEventInvoker>("Verrin.WildWeave.Voice.VoiceGenericEventInvoker", "WildWeave")
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
