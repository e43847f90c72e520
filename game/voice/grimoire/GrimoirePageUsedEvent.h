#pragma once
// A grimoire page was collected: raised on the page's entity, with no source.
namespace Verrin::WildWeave::Voice {

struct GrimoirePageUsedEvent {};

} // namespace Verrin::WildWeave::Voice
