#pragma once
// The label and specifiers with which the player last named this entity: none and an empty list when
// the command that last returned it named nothing (it, them, me, a concept word). The specifiers are the
// command's own list, shared with what else refers to it (never changed after the command).
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Verrin::Voice {

struct PrevTargetLabelComponent {
    std::optional<std::string> Label;
    std::shared_ptr<const std::vector<std::string>> Specifiers;
};

} // namespace Verrin::Voice
