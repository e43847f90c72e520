#pragma once
// What the target finder read from a command and the user while choosing its target: filled by
// VoiceTargetObjectFinder::FindEntity, carried on VoiceEventInvokedEvent. Empty (Specific, no
// targeting, no label) for a mapping that targets no entity.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/voice/intents/IntentComponents.h"

namespace Verrin::WildWeave::Voice {

// How the user singled the target out; flags.
enum class TargetingType : int32_t {
    None = 0,
    Gaze = 2,
    PointingAt = 4,
    Holding = 8,
};
constexpr TargetingType operator|(TargetingType a, TargetingType b) noexcept {
    return static_cast<TargetingType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

enum class DesiredSize : int32_t {
    None = 0,
    Smaller = 1,
    Bigger = 2,
};

struct VoiceEventTargetQueryData {
    Intents::TargetSpecificity TargetSpecificity = Intents::TargetSpecificity::Specific;
    Voice::TargetingType TargetingType = Voice::TargetingType::None;
    Voice::DesiredSize DesiredSize = Voice::DesiredSize::None;
    bool Plural = false;
    // The spoken target label, when the command named one.
    std::optional<std::string> Target;
    // The spoken specifiers that count for matching, in phrase order, once the search was reached: the
    // command's own list (shared with the target's PrevTargetLabelComponent, never changed after it).
    std::shared_ptr<const std::vector<std::string>> TargetSpecifiers;

    bool IsPointing() const noexcept { return TargetingType == Voice::TargetingType::PointingAt; }
    bool HasTarget() const noexcept { return Target.has_value(); }
    bool HasTargetSpecifiers() const noexcept { return TargetSpecifiers != nullptr && !TargetSpecifiers->empty(); }
};

} // namespace Verrin::WildWeave::Voice
