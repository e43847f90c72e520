#pragma once
// On the skull's entity while its voice tutorial runs (game/skull/tutorial adds and removes it), so the
// skull's own remarks can keep out of the way.
namespace WildWeave {

struct BonewickIsInTutorialComponent {};

} // namespace WildWeave
