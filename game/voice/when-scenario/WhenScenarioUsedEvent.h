#pragma once
// A spoken command was bound to a snap or a clap. Raised with no target.
namespace Verrin::WildWeave::Voice {

struct WhenScenarioUsedEvent {};

} // namespace Verrin::WildWeave::Voice
