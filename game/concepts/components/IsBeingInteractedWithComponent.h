#pragma once
// On an entity while something interacts with it (held by telekinesis, for one). Kept through keyed
// want-to-add requests, so it stays while any owner still interacts.
namespace WildWeave {

struct IsBeingInteractedWithComponent {};

} // namespace WildWeave
