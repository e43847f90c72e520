/*
 * Passes the body's enter, stay and exit contacts to HandColliders by pointer, through a handle
 * that is looked up again at each contact.
 */
#include "packages/interaction/hand/ReportHandCollisions.h"

#include "packages/interaction/hand/HandColliders.h"

namespace Verrin::Interaction::Hand {

void ReportHandCollisions::Init(HandColliders& handColliders) {
    _handColliders = &handColliders;
    _initialized = true;
}

// Before Init, or once the colliders' component is destroyed, the pointer in the condition is null
// and the contact is dropped quietly.
void ReportHandCollisions::OnCollisionEnter(const Engine::Collision& collision) {
    if (HandColliders* handColliders = _initialized ? _handColliders.Get() : nullptr)
        handColliders->ReportCollisionEnter(&collision);
}
void ReportHandCollisions::OnCollisionStay(const Engine::Collision& collision) {
    if (HandColliders* handColliders = _initialized ? _handColliders.Get() : nullptr)
        handColliders->ReportCollisionStay(&collision);
}
void ReportHandCollisions::OnCollisionExit(const Engine::Collision& collision) {
    if (HandColliders* handColliders = _initialized ? _handColliders.Get() : nullptr)
        handColliders->ReportCollisionExit(&collision);
}

} // namespace Verrin::Interaction::Hand
