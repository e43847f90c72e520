/*
 * Checks and walks a graph of fallback types. The setter searches the descendants of each new
 * fallback for this type before it stores the list, and that check lets both recursive walks run
 * without a record of visited types.
 */
#include "packages/interaction/contracts/GrabOffsetType.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Interaction::GrabOffset {

void GrabOffsetType::SetFallbackTypes(std::vector<Engine::Handle<GrabOffsetType>> fallbackTypes) {
    for (const Engine::Handle<GrabOffsetType>& fallback : fallbackTypes) {
        const GrabOffsetType* type = fallback.Get();
        if (type != nullptr && (type == this || type->Reaches(*this)))
            throw Engine::ArgumentException("The fallback type '" + type->name() + "' of '" + name() +
                                                "' leads back to it: fallback types must not form a cycle.",
                                            "fallbackTypes");
    }
    _fallbackTypes = std::move(fallbackTypes);
}

bool GrabOffsetType::Reaches(const GrabOffsetType& target) const {
    for (const Engine::Handle<GrabOffsetType>& fallback : _fallbackTypes) {
        const GrabOffsetType* type = fallback.Get();
        if (type != nullptr && (type == &target || type->Reaches(target))) return true;
    }
    return false;
}

float GrabOffsetType::GetMatchScore(const GrabOffsetType* otherType) const {
    // A null otherType equals no type, so it ends in -1.
    if (otherType == this) return 100.0f;
    for (const Engine::Handle<GrabOffsetType>& fallback : _fallbackTypes) {
        const GrabOffsetType* type = fallback.Get();
        if (type == nullptr) continue;
        const float score = type->GetMatchScore(otherType);
        // A miss moves on to the next fallback instead of being halved to -0.5; a hit two levels
        // down gives 100 * 0.5 * 0.5 = 25.
        if (score >= 0.0f) return score * 0.5f;
    }
    return -1.0f;
}

} // namespace Verrin::Interaction::GrabOffset
