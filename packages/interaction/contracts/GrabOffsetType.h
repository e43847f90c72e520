#pragma once
// A kind of holder (a data asset) with the kinds it falls back to, in order of preference. A match
// scores 100 for the same type and half of a fallback's score through a fallback (depth first: the
// first fallback that leads to the type decides), -1 for none. Fallbacks never form a cycle: a list
// that would close one is refused, so scoring always ends. Fallbacks that were destroyed are skipped.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Verrin::Interaction::GrabOffset {

class GrabOffsetType : public Engine::Object {
public:
    GrabOffsetType() = default;
    explicit GrabOffsetType(std::string name) : Engine::Object(std::move(name)) {}

    std::span<const Engine::Handle<GrabOffsetType>> FallbackTypes() const noexcept { return _fallbackTypes; }
    // ArgumentException, leaving the list as it was, when a fallback is this type or leads back to it.
    void SetFallbackTypes(std::vector<Engine::Handle<GrabOffsetType>> fallbackTypes);

    float GetMatchScore(const GrabOffsetType* otherType) const;

private:
    bool Reaches(const GrabOffsetType& target) const;

    std::vector<Engine::Handle<GrabOffsetType>> _fallbackTypes;
};

} // namespace Verrin::Interaction::GrabOffset
