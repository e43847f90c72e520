#pragma once
// The words by which the player names an entity in a voice command: what it is (labels) and what tells
// it apart (specifiers), each weighted.
#include <string>
#include <vector>

#include "packages/common/collections/WeightedItem.h"

namespace Verrin::Voice {

struct LabelsComponent {
    std::vector<Common::WeightedItem<std::string>> Labels;
    std::vector<Common::WeightedItem<std::string>> Specifiers;
};

} // namespace Verrin::Voice
