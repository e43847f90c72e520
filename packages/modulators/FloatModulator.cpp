/*
 * Reads the input once per update and shares one t among the outputs: with threshold 0 to 1 and
 * output range 10 to 20, 0.25 writes 12.5.
 */
#include "packages/modulators/FloatModulator.h"

#include "packages/common/math/RangeExtensions.h"
#include "packages/modulators/Modulator.h"

namespace Verrin::Modulators {

void FloatModulator::Update() {
    const float input = ReadScalar(_modulatorInput, InputKind::Vector | InputKind::Float | InputKind::Boolean, this);
    const float t = Common::InverseLerp(_modulatorThreshold, input);
    for (const Output& output : _outputs) output._output.Write(Common::Lerp(output._outputRange, t));
}

} // namespace Verrin::Modulators
