#pragma once
// A spoken magic command was refused because voice magic is blocked for the user. Raised globally.
namespace Verrin::WildWeave::Voice {

struct VoiceMagicBlockedEvent {};

} // namespace Verrin::WildWeave::Voice
