#pragma once
// The grab rules read from a grabbable's attributes.
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::Interaction::Attributes {

struct AttributeUtil {
    static constexpr int GrabbedPriority = -10000;

    // -10000 while held, else 0, plus the first enabled priority attribute's Priority.
    static int GetGrabPriority(Interactables::IGrabbable& grabbable);
    // Every enabled veto agrees (asked in registry order, the first refusal ends the walk).
    static bool IsGrabbable(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler);
    static bool IsSticky(Interactables::IGrabbable& grabbable);
};

} // namespace Verrin::Interaction::Attributes
