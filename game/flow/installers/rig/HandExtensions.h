#pragma once
// Hands from input sources: LeftHand is the left hand, every other source (the head included) the right.
#include "packages/common/types/Hand.h"
#include "packages/input/actions/InputSource.h"

namespace Verrin::WildWeave {

struct HandExtensions {
    static constexpr Common::Hand ToHand(Input::InputSource inputSource) noexcept {
        return inputSource == Input::InputSource::LeftHand ? Common::Hand::Left : Common::Hand::Right;
    }
};

} // namespace Verrin::WildWeave
