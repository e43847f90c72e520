/*
 * Builds the right-hand detector, gives the debug writer four of its variables to sample and
 * returns it as the condition.
 */
#include "packages/gestures/detectors/RightHandMovingStraightFromChestTest.h"

#include "packages/gestures/variables/vectors/Vector3MagnitudeVariable.h"

namespace Verrin::Gestures {

ConditionPtr RightHandMovingStraightFromChestTest::BuildCondition(IDetectionDebugWriter& debugWriter) {
    auto detector = std::make_shared<DidMoveHandStraightFromChest>(Common::Hand::Right);
    detector->Build();
    debugWriter.Watch("Extendedness", detector->HandExtendedness());
    // Watch takes float variables, so the velocity vector is reduced to its length first.
    debugWriter.Watch("Velocity", Vector3MagnitudeVariableExtensions::Magnitude(detector->HandVelocity()));
    debugWriter.Watch("MinDistanceFromChest", detector->MinDistanceFromChest());
    debugWriter.Watch("Straightness", detector->HandPathStraightnessRelativeToChest());
    // Keeps the concrete type for Detector(); both pointers own the same object.
    _detector = detector;
    return detector;
}

} // namespace Verrin::Gestures
