#pragma once
// Reach assist's own attribute rules (apart from the interaction package's AttributeUtil).
namespace Verrin::Interaction::Interactables {
class IGrabbable;
}

namespace Verrin::ReachAssist {

struct AttributeUtil {
    AttributeUtil() = delete;
    // False with an enabled disable-reach-assist or attached attribute.
    static bool IsReachAssistable(Interaction::Interactables::IGrabbable& grabbable);
};

} // namespace Verrin::ReachAssist
