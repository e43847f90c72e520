#pragma once
// Global events of the microphone's permission and the player's consent, raised on the main thread
// without target. Fieldless.
namespace Verrin::Speech {

// The platform granted the recording permission after it was asked.
struct MicPermissionGrantedEvent {};
// The platform denied it (also with "never ask again").
struct MicPermissionDeniedEvent {};
// The player accepted the voice disclaimer.
struct UserConsentedMicUsageEvent {};
// The player refused it.
struct UserDeniedMicUsageEvent {};

} // namespace Verrin::Speech
