#pragma once
// On the user's entity: while present, the user's gesture magic does not start. Kept through keyed
// want-to-add requests, so several blockers combine.
namespace WildWeave {

struct MagicBlockerComponent {};

} // namespace WildWeave
