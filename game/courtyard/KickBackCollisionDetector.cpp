/*
 * Raises a kick-back event on the detector's entity when a held object hits something other than a
 * hand. OnCollisionEnter filters the contact first, then follows the grab to the grabber's input
 * source, and any missing link ends it without an event.
 */
#include "game/courtyard/KickBackCollisionDetector.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "game/courtyard/KickBackEvent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/components/ValueComponentExtensions.h"

namespace WildWeave {

KickBackCollisionDetector::KickBackCollisionDetector() {
    static const bool registered = (Engine::ComponentTypes::Register<KickBackCollisionDetector>(), true);
    (void)registered;
}

void KickBackCollisionDetector::OnCollisionEnter(const Engine::Collision& collision) {
    const Engine::Collider* other = collision.collider();
    const int hands = Engine::LayerMask::NameToLayer(HandsLayerName);
    // A negative index means the layer does not exist; the filter is then skipped and contacts
    // with any layer pass.
    if (other != nullptr && hands >= 0 && other->sceneObject().layer() == hands) return;
    Verrin::Entities::Components::Interaction::IsGrabbedComponent grabbed;
    if (_entity.IsNull() || !_entity.TryGet(grabbed)) return;
    Verrin::Input::InputSource hand = Verrin::Input::InputSource::None;
    if (grabbed.Grabber.IsNull() || !grabbed.Grabber.TryGetValue(hand)) return;
    // Stored only after every check has passed, so an ignored contact leaves the last hand in
    // place.
    _inputSource = hand;
    _entity.Event(KickBackEvent{hand, true}).From(Verrin::Entities::Entity::Null).Invoke();
}

} // namespace WildWeave
