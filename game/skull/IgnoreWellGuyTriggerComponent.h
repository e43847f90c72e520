#pragma once
// On an entity: while present (and enabled), the courtyard well's voice does not react to it.
namespace WildWeave {

struct IgnoreWellGuyTriggerComponent {};

} // namespace WildWeave
