#pragma once
// On the user's entity: while present (and enabled), a finished utterance is not turned into an
// intent. Kept through keyed want-to-add requests, so several blockers combine.
namespace WildWeave {

struct MuteUserComponent {};

} // namespace WildWeave
