/*
 * Fills the three stored values from an engine transform or a matrix, as a snapshot that does not
 * follow later changes to the source.
 */
#include "packages/common/transforms/TransformClass.h"

#include "engine/scene/Transform.h"
#include "packages/common/transforms/TransformUtil.h"

namespace Verrin::Common {

TransformClass::TransformClass(const Engine::Transform& transform, bool useLocal)
    : _position(useLocal ? transform.localPosition() : transform.position()),
      _rotation(useLocal ? transform.localRotation() : transform.rotation()),
      _scale(useLocal ? transform.localScale() : transform.lossyScale()) {}

// GetRotation divides the column lengths out even with ignoreScale, so the flag changes only the
// stored scale.
TransformClass::TransformClass(const Engine::Matrix4x4& trsMatrix, bool ignoreScale)
    : _position(TransformUtil::GetPosition(trsMatrix)),
      _rotation(TransformUtil::GetRotation(trsMatrix)),
      _scale(ignoreScale ? Engine::Vector3::one() : TransformUtil::GetScale(trsMatrix)) {}

} // namespace Verrin::Common
