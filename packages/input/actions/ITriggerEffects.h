#pragma once
// A controller trigger effect played on a hand.
#include "packages/input/actions/InputSource.h"

namespace Verrin::Input {

class ITriggerEffects {
public:
    virtual ~ITriggerEffects() = default;
    virtual void ExecuteEffect(InputSource inputSource) = 0;
    virtual void StartEffect(InputSource inputSource) = 0;
};

} // namespace Verrin::Input
