#pragma once
// While present, magic affects the entity. Kept through keyed want-to-add requests, one per effect that
// runs on the entity, so the mark goes only when the last effect ends.
namespace WildWeave {

struct IsAffectedByMagicComponent {};

} // namespace WildWeave
