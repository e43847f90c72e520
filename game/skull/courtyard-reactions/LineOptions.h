#pragma once
// A reaction line's options by name, for the courtyard reactions' lines.
#include "game/skull/reactions/ReactionLine.h"

namespace WildWeave {

inline ReactionLine::Options LineOptions(bool immediate, bool uninterruptible = false, bool forced = false) {
    ReactionLine::Options options;
    options.immediate = immediate;
    options.uninterruptible = uninterruptible;
    options.forced = forced;
    return options;
}

} // namespace WildWeave
