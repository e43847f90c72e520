/*
 * Turns the wrapper's handle into a usable reference, testing it anew on each call before anything
 * is forwarded.
 */
#include "packages/common/transforms/TransformWrapper.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

Engine::Transform& TransformWrapper::Real() const {
    Engine::Transform* transform = _realTransform.Get();
    if (transform == nullptr) throw Engine::NullReferenceException(REAL_TRANSFORM_IS_NULL);
    return *transform;
}

} // namespace Verrin::Common
