#pragma once
// Raised (on no entity) once a spawn point has placed the user.
namespace Verrin::WildWeave::User {

struct UserSpawnPointSetEvent {};

} // namespace Verrin::WildWeave::User
