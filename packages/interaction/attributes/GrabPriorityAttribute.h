#pragma once
// Adds its priority to the grabbable's grab priority.
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/contracts/AttributeKinds.h"

namespace Verrin::Interaction::Attributes {

class GrabPriorityAttribute : public BaseAttributeComponent<IGrabPriorityAttribute, Interactables::IGrabbable> {
public:
    IGrabPriorityAttribute& Attribute() override { return *this; }
    int Priority() const override { return _priority; }
    // Editor data.
    void SetPriority(int value) noexcept { _priority = value; }

private:
    int _priority = 0;
};

} // namespace Verrin::Interaction::Attributes
