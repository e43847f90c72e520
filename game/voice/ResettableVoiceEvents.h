#pragma once
// The commands that switch one effect on or, said with "un" or "not", off (IsReset). Glue and pin read
// the reset from the phrase; sticky and weightless are not configured, so IsReset stays what the
// event mapping holds.
#include "game/voice/IMultiplierVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

namespace Detail {
// IsReset = the intent has ResetComponent.
bool HasReset(const ::Verrin::Intents::Intent& intent);
} // namespace Detail

// "glue this" / "unglue this".
struct MakeGluedVoiceEvent : IMagicCommandVoiceEvent, IResettableVoiceEvent, IConfigurableVoiceEvent {
    bool IsReset = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { IsReset = Detail::HasReset(intent); }
};

// "pin this" / "unpin this".
struct MakePinnedVoiceEvent : IMagicCommandVoiceEvent, IResettableVoiceEvent, IConfigurableVoiceEvent {
    bool IsReset = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { IsReset = Detail::HasReset(intent); }
};

// Nothing applies it yet; kept so that a mapping can name it.
struct MakeStickyVoiceEvent : IMagicCommandVoiceEvent, IResettableVoiceEvent {
    bool IsReset = false;
};

// "make it weightless".
struct MakeWeightlessVoiceEvent : IMagicCommandVoiceEvent, IResettableVoiceEvent {
    bool IsReset = false;
};

} // namespace Verrin::WildWeave::Voice
