/*
 * Works out grab priority, permission and stickiness from the grabbable's registry on each call,
 * leaving disabled attributes out.
 */
#include "packages/interaction/attributes/AttributeUtil.h"

#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/contracts/AttributeKinds.h"

namespace Verrin::Interaction::Attributes {

int AttributeUtil::GetGrabPriority(Interactables::IGrabbable& grabbable) {
    int priority = grabbable.IsGrabbed() ? GrabbedPriority : 0;
    IGrabPriorityAttribute* attribute = nullptr;
    // A held object with priority 5 gives -10000 + 5 = -9995: it ranks below a free one at 0 but
    // is not excluded.
    if (TryGetAttribute<IGrabPriorityAttribute>(grabbable, attribute)) priority += attribute->Priority();
    return priority;
}

bool AttributeUtil::IsGrabbable(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) {
    for (IIsGrabbableAttribute* veto : GetAttributes<IIsGrabbableAttribute>(grabbable))
        if (!veto->IsGrabbable(grabHandler)) return false;
    // Also the answer when there is no veto.
    return true;
}

bool AttributeUtil::IsSticky(Interactables::IGrabbable& grabbable) { return HasAttribute<IStickyAttribute>(grabbable); }

} // namespace Verrin::Interaction::Attributes
