#pragma once
// Something with a place in space that hands out its transform.
#include "packages/common/transforms/ITransform.h"

namespace Verrin::Common {

class IHasTransform {
public:
    virtual ~IHasTransform() = default;
    virtual ITransform& Transform() const = 0;

protected:
    IHasTransform() = default;
    IHasTransform(const IHasTransform&) = default;
    IHasTransform& operator=(const IHasTransform&) = default;
};

} // namespace Verrin::Common
