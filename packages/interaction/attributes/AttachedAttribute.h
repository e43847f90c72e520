#pragma once
// Marks an interactable as attached to something (reach selection passes it over).
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/interaction/contracts/AttributeKinds.h"

namespace Verrin::Interaction::Attributes {

class AttachedAttribute : public BaseAttributeComponent<IAttachedAttribute> {
public:
    IAttachedAttribute& Attribute() override { return *this; }
    Interactables::IInteractable<>* Interactable() const { return FoundInteractable(); }
};

} // namespace Verrin::Interaction::Attributes
