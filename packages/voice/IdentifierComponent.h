#pragma once
// Names one particular thing, for the voice commands and reactions that look for it.
#include <string>

namespace Verrin::Voice {

struct IdentifierComponent {
    std::string ID;
};

} // namespace Verrin::Voice
