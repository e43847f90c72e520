/*
 * Registers the conversation handlers with the engine's field tables by name, all inside one
 * guarded call, so a handler added to this folder needs its own entry in that block.
 */
#include "game/voice/conversation/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/voice/conversation/AndThisVoiceEventHandler.h"
#include "game/voice/conversation/MenuVoiceEventHandler.h"
#include "game/voice/conversation/ThisOtherVoiceEventHandler.h"
#include "game/voice/conversation/WhatAboutThisVoiceEventHandler.h"
#include "game/voice/conversation/WhatElseVoiceEventHandler.h"

namespace Verrin::WildWeave::Voice {

void RegisterVoiceConversationFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Conversation", [] {
        // A builder with no Field call registers the type alone. The name is a plain string, so
        // renaming the C++ class does not change it.
        Engine::FieldTableBuilder<AndThisVoiceEventHandler>("Verrin.WildWeave.Voice.AndThisVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<MenuVoiceEventHandler>("Verrin.WildWeave.Voice.MenuVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<ThisOtherVoiceEventHandler>("Verrin.WildWeave.Voice.ThisOtherVoiceEventHandler", "WildWeave")
            .Register();
        Engine::FieldTableBuilder<WhatAboutThisVoiceEventHandler>("Verrin.WildWeave.Voice.WhatAboutThisVoiceEventHandler", "WildWeave")
            .Register();
        // The field carries the private member's name but is read and written through the getter
        // and setter, so whatever SetMaxTimeSinceEvent does to a value also applies to values
        // coming from the table.
        Engine::FieldTableBuilder<WhatElseVoiceEventHandler>("Verrin.WildWeave.Voice.WhatElseVoiceEventHandler", "WildWeave")
            .Field("_maxTimeSinceEvent", [](const WhatElseVoiceEventHandler& h) { return h.MaxTimeSinceEvent(); },
                [](WhatElseVoiceEventHandler& h, float v) { h.SetMaxTimeSinceEvent(v); })
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
