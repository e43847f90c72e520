/*
 * Registers the field tables of both voice handlers under one once-only key; only the spell list
 * is a stored field, since the gather handler holds nothing but its listening state, which no
 * table lists.
 */
#include "game/magic/voice/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/magic/voice/GatherMagicHandler.h"
#include "game/magic/voice/WWSpellHandler.h"
#include "game/magic/voice/WWVoiceSpellCodec.h"

namespace WildWeave {

void RegisterMagicVoiceFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.MagicVoice", [] {
        Engine::FieldTableBuilder<WWSpellHandler>("WildWeave.WWSpellHandler", "WildWeave")
            .Field("_spells", &WWSpellHandler::_spells)
            .CopyFromFields()
            .Register();
        Engine::FieldTableBuilder<GatherMagicHandler>("WildWeave.GatherMagicHandler", "WildWeave").CopyFromFields()
            .Register();
    });
}

} // namespace WildWeave
