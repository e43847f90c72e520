#pragma once
// Raises KickBackEvent on its object's entity (source: the null entity, VelocityBased true) for each
// collision that begins while the object is held by one of the player's hands, naming that hand. A
// scene component on a grabbable object (beside its entity proxy and its Grabbable, both wired at
// creation).
//
// A collider on the layer named "Hands" (a project setting) is no kick: touching the player's own
// hands does not count. An object lying loose raises nothing, nor one held by a grabber that is not a
// hand (no InputSource on the grabber's entity): nobody is there to feel it. The hand is read at each
// collision, so a change of hands is followed. Main thread only.
#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/interactables/Grabbable.h"

namespace WildWeave {

class KickBackCollisionDetector final : public Verrin::Common::WiredComponent<KickBackCollisionDetector> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&KickBackCollisionDetector::_entity),
                                          Verrin::Common::GetComponentAttribute(&KickBackCollisionDetector::_grabbable));
    }
    static constexpr const char* HandsLayerName = "Hands";

    KickBackCollisionDetector();

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    Verrin::Interaction::Interactables::Grabbable* grabbable() const noexcept { return _grabbable.Get(); }
    // The hand of the last kick raised (None before the first).
    Verrin::Input::InputSource inputSource() const noexcept { return _inputSource; }

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Verrin::Entities::Entity _entity;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
};

} // namespace WildWeave
