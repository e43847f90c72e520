#pragma once
// While present and enabled, respawners leave the entity where it is; kept through keyed want-to-add
// requests, so it lasts until the last owner withdraws.
namespace WildWeave {

struct PreventRespawnComponent {};

} // namespace WildWeave
