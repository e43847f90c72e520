#pragma once
// Entity components the co-op ghost user reads: NotCoopAimSelectableComponent keeps an entity out of
// the ghost's aim; IsBeingCoopUserReachAssisted is present while the ghost's reach assist takes an object.
namespace Verrin::WildWeave::Coop {

struct NotCoopAimSelectableComponent {};
struct IsBeingCoopUserReachAssisted {};

} // namespace Verrin::WildWeave::Coop
