#pragma once
// Placed on a grabbable (or added at run time) to keep reach assist away from it.
#include "packages/interaction/attributes/BaseAttributeComponent.h"
#include "packages/reach-assist/ReachAssistAttributes.h"

namespace Verrin::ReachAssist {

class DisableReachAssistAttribute
    : public Interaction::Attributes::BaseAttributeComponent<IDisableReachAssistAttribute, Interaction::Interactables::IGrabbable> {
public:
    IDisableReachAssistAttribute& Attribute() override { return *this; }
};

} // namespace Verrin::ReachAssist
