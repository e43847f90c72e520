/*
 * Turns trigger entries into bullseye events through a chain of early returns: head distance, time
 * since the last hit, then the entity and its mark. The hit time is stamped after they have all
 * passed, so a ball or an unmarked dart does not hold back the next real hit.
 */
#include "game/courtyard/darts/DartBoardCenter.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/darts/DartEvents.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

DartBoardCenter::DartBoardCenter() {
    static const bool registered = (Engine::ComponentTypes::Register<DartBoardCenter>(&DartBoardCenter::CopyFields), true);
    (void)registered;
}

void DartBoardCenter::CopyFields(const DartBoardCenter& from, DartBoardCenter& to) {
    to._distanceNeededFromBoard = from._distanceNeededFromBoard;
}

void DartBoardCenter::OnTriggerEnter(Engine::Collider& other) {
    // Without user info or a head this test is skipped and the entry can still count.
    if (_userInfo != nullptr && _userInfo->Head() != nullptr &&
        (_userInfo->Head()->Transform().position() - transform().position()).magnitude() < _distanceNeededFromBoard)
        return;
    if (Engine::Time::time() - _timeLastHit < HitInterval) return;
    Verrin::Entities::Entity dart;
    if (!Verrin::Entities::TryGetEntity(other, dart)) return;
    if (!dart.Has<DartEntityComponent>() || !dart.IsComponentEnabled<DartEntityComponent>()) return;
    _timeLastHit = Engine::Time::time();
    _entity.Event(DartBoardCenterHitEntityEvent{}).Invoke();
}

} // namespace WildWeave
