#pragma once
// The entity is in use (held, glued, ...); kept through keyed want-to-add requests.
namespace WildWeave {

struct IsBeingUsedComponent {};

} // namespace WildWeave
