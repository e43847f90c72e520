/*
 * Locks all six axes, so that BuildRows makes six rigid rows per step, which pull the body back to
 * its rest pose.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/scene/ComponentTypes.h"

namespace Engine {

FixedJoint::FixedJoint() {
    static const bool registered = (ComponentTypes::Register<FixedJoint>(), true);
    (void)registered;
}

FixedJoint::FixedJoint(const FixedJoint& other) : Joint(other) {}

void FixedJoint::DescribeLayout(Detail::JointLayout& layout) const {
    // Limits and drives can stay unset, as they are read only for axes that are not locked.
    for (int k = 0; k < 3; ++k) {
        layout.linear[k] = Detail::JointLayout::Locked;
        layout.angular[k] = Detail::JointLayout::Locked;
    }
}

} // namespace Engine
