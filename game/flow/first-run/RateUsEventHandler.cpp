/*
 * Grants the rating gift in two steps that share _hasSelectedRateUs: the menu event sets the flag,
 * and a later return of focus turns it into the record and the summoned gift. OnEnable decides
 * whether to subscribe at all, and _listening keeps subscribing and unsubscribing paired.
 */
#include "game/flow/first-run/RateUsEventHandler.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::WildWeave::FirstRun {

using Entities::Events::EntityEvents;

RateUsEventHandler::RateUsEventHandler() {
    static const bool registered =
        (Engine::ComponentTypes::Register<RateUsEventHandler>(&RateUsEventHandler::CopyFields), true);
    (void)registered;
}

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
RateUsEventHandler::~RateUsEventHandler() { OnDisable(); }

void RateUsEventHandler::CopyFields(const RateUsEventHandler& from, RateUsEventHandler& to) {
    to._giftInScene = from._giftInScene;
    to._giftToSpawn = from._giftToSpawn;
    to._rateUsPlatformMask = from._rateUsPlatformMask;
}

void RateUsEventHandler::InjectMembers(Engine::DI::Injector& in) {
    in(_rateUsSaveData);
    in.Optional(_summoningHandler);
}

void RateUsEventHandler::OnEnable() {
    if (_summoningHandler == nullptr || _rateUsSaveData == nullptr) return;
    if (!_rateUsPlatformMask.Includes(PlatformSpecificObject::CurrentPlatform())) return;
    Engine::SceneObject* gift = _giftInScene.Get();
    // A player who has rated in a scene without a placed gift still gets subscribed, but the focus
    // handler then stops at the record.
    if (_rateUsSaveData->HasRatedUs() && gift != nullptr) {
        gift->SetActive(true);
        return;
    }
    if (_listening) return;
    EntityEvents::SubscribeTo<&RateUsEventHandler::OnRateUsSelected>(this, 0);
    _listening = true;
}

void RateUsEventHandler::OnDisable() {
    // Makes a repeated call harmless, as when the destructor follows an ordinary disable.
    if (!_listening) return;
    EntityEvents::UnsubscribeFrom<&RateUsEventHandler::OnRateUsSelected>(this);
    _listening = false;
}

void RateUsEventHandler::OnRateUsSelected(::WildWeave::RateUsMenuOptionSelectedEvent&) { _hasSelectedRateUs = true; }

void RateUsEventHandler::OnApplicationFocus(bool hasFocus) {
    // The flag is never cleared; it is HasRatedUs that ends the reward after the first time.
    if (!hasFocus || !_hasSelectedRateUs || _rateUsSaveData == nullptr || _rateUsSaveData->HasRatedUs()) return;
    _rateUsSaveData->SetHasRatedUs(true);
    if (_summoningHandler != nullptr) _summoningHandler->SpawnPrefab(_giftToSpawn, 0.0f);
}

} // namespace Verrin::WildWeave::FirstRun
