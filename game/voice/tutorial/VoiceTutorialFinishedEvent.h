#pragma once
// The voice tutorial was finished (and the finish saved); raised with no target.
namespace Verrin::WildWeave::Voice {

struct VoiceTutorialFinishedEvent {};

} // namespace Verrin::WildWeave::Voice
