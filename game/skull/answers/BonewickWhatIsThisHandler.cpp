/*
 * Answers an object shown to the skull in the same way as the spoken question, by handing its
 * target to the base's PlayBestClip. Each lifecycle override calls the base first and then
 * switches the extra subscription, and _listeningToShownObjects keeps subscribing and
 * unsubscribing paired, so destruction after a disable removes nothing twice.
 */
#include "game/skull/answers/BonewickWhatIsThisHandler.h"

#include "engine/scene/ComponentTypes.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

using Verrin::Entities::Events::EntityEvents;

BonewickWhatIsThisHandler::BonewickWhatIsThisHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<BonewickWhatIsThisHandler>(), true);
    (void)registered;
}

// The listening flag is not copied and starts false, so a copy of an enabled handler still makes
// its own subscription in OnEnable.
BonewickWhatIsThisHandler::BonewickWhatIsThisHandler(const BonewickWhatIsThisHandler& other)
    : BaseBonewickObjectIdentifyHandler(other) {}

BonewickWhatIsThisHandler::~BonewickWhatIsThisHandler() { StopListeningToShownObjects(); }

void BonewickWhatIsThisHandler::OnEnable() {
    BaseBonewickObjectIdentifyHandler::OnEnable();
    if (_listeningToShownObjects) return;
    _listeningToShownObjects = true;
    EntityEvents::SubscribeTo<&BonewickWhatIsThisHandler::OnShown>(this, Order);
}

void BonewickWhatIsThisHandler::OnDisable() {
    BaseBonewickObjectIdentifyHandler::OnDisable();
    StopListeningToShownObjects();
}

void BonewickWhatIsThisHandler::StopListeningToShownObjects() {
    if (!_listeningToShownObjects) return;
    _listeningToShownObjects = false;
    EntityEvents::UnsubscribeFrom<&BonewickWhatIsThisHandler::OnShown>(this);
}

void BonewickWhatIsThisHandler::OnShown(WhatIsThisEvent&, Verrin::Entities::Entity target, Verrin::Entities::Entity) {
    PlayBestClip(target);
    EntityEvents::ConsumeEvent();
}

} // namespace WildWeave
