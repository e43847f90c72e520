#pragma once
// Fieldless marker on the user's entity: user input is frozen while it is present and enabled. Kept
// through keyed want-to-add requests, so several blockers combine.
namespace WildWeave {

struct DisableUserInputComponent {};

} // namespace WildWeave
