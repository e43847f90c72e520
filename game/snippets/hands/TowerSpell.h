#pragma once
// The tower's spells live with the tower spells' types; the hand-tracking settings name them here too.
#include "game/tower-spells/types/TowerSpell.h"

namespace Snippets {
using ::WildWeave::TowerSpell;
} // namespace Snippets
