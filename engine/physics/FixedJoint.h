#pragma once
// A joint that holds its body at a fixed pose relative to the connected body (or the world): every
// linear and angular axis is locked.
#include "engine/physics/Joint.h"

namespace Engine {

class FixedJoint final : public Joint {
public:
    FixedJoint();
    FixedJoint(const FixedJoint& other);

protected:
    void DescribeLayout(Detail::JointLayout& layout) const override;
};

} // namespace Engine
