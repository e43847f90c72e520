#pragma once
// Tags on the user's entity that the voice road reads and sets. Fieldless; present and enabled means on.
namespace Verrin::Speech {

// The user may speak: the voice gate records only while it is present.
struct CanSpeakComponent {};

// A recording of the user's speech is open.
struct IsSpeakingComponent {};

// While present (and enabled), a finished utterance is not turned into an intent. Kept through keyed
// want-to-add requests, so several blockers combine.
struct MuteUserComponent {};

// The push-to-talk button is held.
struct PushToTalkActiveComponent {};

// While present and enabled, spoken magic commands are blocked.
struct VoiceMagicBlockerComponent {};

} // namespace Verrin::Speech
