/*
 * Holds the shared identity in a function-local static, which C++ initialises once even when first
 * calls race.
 */
#include "packages/common/transforms/ITransform.h"

#include "packages/common/transforms/TransformClass.h"

namespace Verrin::Common {

const ITransform& ITransform::Identity() {
    static const TransformClass identity;
    return identity;
}

} // namespace Verrin::Common
