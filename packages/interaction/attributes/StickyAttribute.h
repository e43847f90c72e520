#pragma once
// Marks a grabbable whose grab is kept when the grab input is released.
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/contracts/AttributeKinds.h"

namespace Verrin::Interaction::Attributes {

class StickyAttribute : public BaseAttributeComponent<IStickyAttribute, Interactables::IGrabbable> {
public:
    IStickyAttribute& Attribute() override { return *this; }
};

} // namespace Verrin::Interaction::Attributes
