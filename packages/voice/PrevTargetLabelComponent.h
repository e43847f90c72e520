#pragma once
// The label and specifiers with which the player last named this entity.
#include <string>
#include <vector>

namespace Verrin::Voice {

struct PrevTargetLabelComponent {
    std::string Label;
    std::vector<std::string> Specifiers;
};

} // namespace Verrin::Voice
