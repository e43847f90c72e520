#pragma once
// Outcomes of the microphone permission request, and of the voice disclaimer: the user accepted it
// (raised with no target) or refused it (raised on the voice ring's entity). No fields.
namespace Verrin::WildWeave::Voice {

struct MicPermissionGrantedEvent {};
struct MicPermissionDeniedEvent {};
struct UserConsentedMicUsageEvent {};
struct UserDeniedMicUsageEvent {};

} // namespace Verrin::WildWeave::Voice
