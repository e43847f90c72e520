/*
 * Rules a grabbable out of reach assist when either of two attribute kinds is found on it, asking
 * afresh on each call and keeping no state.
 */
#include "packages/reach-assist/AttributeUtil.h"

#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/contracts/AttributeKinds.h"
#include "packages/reach-assist/ReachAssistAttributes.h"

namespace Verrin::ReachAssist {

bool AttributeUtil::IsReachAssistable(Interaction::Interactables::IGrabbable& grabbable) {
    using namespace Interaction::Attributes;
    return !HasAttribute<IDisableReachAssistAttribute>(grabbable) && !HasAttribute<IAttachedAttribute>(grabbable);
}

} // namespace Verrin::ReachAssist
