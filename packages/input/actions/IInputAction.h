#pragma once
// What every input action has: the source of the latest change its back-end saw.
#include "packages/input/actions/InputSource.h"

namespace Verrin::Input {

class IInputAction {
public:
    virtual ~IInputAction() = default;
    virtual InputSource LastSource() const = 0;

protected:
    IInputAction() = default;
    IInputAction(const IInputAction&) = default;
    IInputAction& operator=(const IInputAction&) = default;
};

} // namespace Verrin::Input
