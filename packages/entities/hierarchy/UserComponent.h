#pragma once
// Marks the player's entity; its descendants count as part of the player (Entity::IsPartOfUser), and
// what they spawned as caused by the player (Entity::IsOrIsCausedByUser).
namespace Verrin::Entities::Components {

struct UserComponent {};

} // namespace Verrin::Entities::Components
