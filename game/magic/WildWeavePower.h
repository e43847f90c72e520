#pragma once
// The powers of the gesture magic, under the magic's namespace. The type is the one the save records
// store (their numbers never change); it lives with them, below the magic.
#include "game/save/WildWeavePower.h"

namespace WildWeave {

using WildWeavePower = ::Verrin::WildWeave::WildWeavePower;
using ::Verrin::WildWeave::AllWildWeavePowers;

} // namespace WildWeave
