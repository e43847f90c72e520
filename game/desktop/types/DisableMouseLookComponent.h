#pragma once
// While enabled on the user's entity, mouse movement does not turn the view on the flat screen. Owners
// ask for it by keyed request (Entity::WantToAdd), so the look comes back when the last one lets go.
namespace Verrin::WildWeave {

struct DisableMouseLookComponent {};

} // namespace Verrin::WildWeave
