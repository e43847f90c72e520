#include "packages/interaction/hand/ReportHandCollisions.h"

#include "packages/interaction/hand/HandColliders.h"

namespace Verrin::Interaction::Hand {

void ReportHandCollisions::OnCollisionEnter(const Engine::Collision& collision) {
    if (_initialized) _handColliders->ReportCollisionEnter(&collision);
}
void ReportHandCollisions::OnCollisionStay(const Engine::Collision& collision) {
    if (_initialized) _handColliders->ReportCollisionStay(&collision);
}
void ReportHandCollisions::OnCollisionExit(const Engine::Collision& collision) {
    if (_initialized) _handColliders->ReportCollisionExit(&collision);
}

} // namespace Verrin::Interaction::Hand
