/*
 * Supplies one shared identity transform, built on first use.
 */
#include "packages/common/ITransform.h"

#include "packages/common/TransformClass.h"

namespace Verrin::Common {

const ITransform& ITransform::Identity() {
    static const TransformClass identity;
    return identity;
}

} // namespace Verrin::Common
