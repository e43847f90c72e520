/*
 * Turns watched entity events into the one-time collection of a page. OnEnable subscribes a
 * listener for each typed pair, and all of them lead to OnEvent, which checks that the page is
 * being read and that the conditions hold before it calls Collect. Collect records the page and
 * starts a timer that ends in Crumble. Two pieces of state steer this: _subscriptions is non-empty
 * while the page listens, and _collected, once set, blocks any further collection. The pairs must
 * be in place before the page is enabled, since subscriptions are built only then.
 */
#include "game/voice/grimoire/GrimoirePage.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/voice/ActivateTowerSpellVoiceEvent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/WWPowerVoiceEvent.h"
#include "game/voice/grimoire/GrimoirePageUsedEvent.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityDestroyedEventExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/LabelsComponent.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::BoxedValue;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEvents;
using ::Verrin::Entities::Events::EntityEventsNonGeneric;

namespace {

// Every concept multiplier command; each carries its AmountModifier.
using MultiplierVoiceEventTypes =
    std::tuple<MakeBouncyVoiceEvent, MakeDecreaseVoiceEvent, MakeFasterVoiceEvent, MakeFrictionVoiceEvent,
               MakeHealthierVoiceEvent, MakeHeavierVoiceEvent, MakeHigherPitchVoiceEvent, MakeIncreaseVoiceEvent,
               MakeLighterVoiceEvent, MakeLowerPitchVoiceEvent, MakeSlowerVoiceEvent, MakeStrongerVoiceEvent,
               MakeWeakerVoiceEvent, MakeGrowVoiceEvent, MakeShrinkVoiceEvent>;

// Tries the listed types from left to right and stops at the first that matches; without a match
// it returns false and leaves amount untouched. The tuple pointer only carries the type list and
// is not dereferenced. For a MakeHeavierVoiceEvent the first five tests fail, the sixth copies the
// amount, and the rest are skipped.
template <class... T>
bool TryGetAmountModifier(const BoxedValue& entityEvent, Intents::AmountModifier& amount, std::tuple<T...>*) {
    static_assert((MultiplierVoiceEvent<T> && ...));
    return ([&] {
        const T* event = entityEvent.TryGet<T>();
        if (event != nullptr) amount = event->AmountModifier;
        return event != nullptr;
    }() || ...);
}

} // namespace

bool GrimoirePage::IsTargetUser::IsValid(const BoxedValue&, Entity targetEntity, Entity) const {
    return !targetEntity.IsNull() && targetEntity.IsPartOfUser();
}

bool GrimoirePage::IsTargetLabelValid::IsValid(const BoxedValue&, Entity targetEntity, Entity) const {
    ::Verrin::Voice::LabelsComponent labels;
    // A target without labels fails the condition, as does one whose label list is empty, because
    // any_of is false for an empty range.
    if (targetEntity.IsNull() || !targetEntity.TryGet(labels)) return false;
    return std::any_of(labels.Labels.begin(), labels.Labels.end(),
                       [this](const Common::WeightedItem<std::string>& label) { return label.Item() == _targetLabel; });
}

bool GrimoirePage::IsCorrectConcept::IsValid(const BoxedValue&, Entity targetEntity, Entity) const {
    const Engine::TypeId conceptType = _concept.Type();
    // The type is checked before the entity is asked, so a reference that names no concept type
    // makes the condition fail and does not reach the query.
    if (targetEntity.IsNull() || !::WildWeave::NonGenericAbstractEntityConcepts::IsConceptType(conceptType)) return false;
    return ::WildWeave::NonGenericAbstractEntityConcepts::EntityIsConcept(targetEntity, conceptType);
}

bool GrimoirePage::IsCorrectWWPower::IsValid(const BoxedValue& entityEvent, Entity, Entity) const {
    // TryGet gives null for any other event type, so this condition can hold only in a pair that
    // watches WWPowerVoiceEvent; in another pair it would block collection for good.
    const auto* power = entityEvent.TryGet<::WildWeave::WWPowerVoiceEvent>();
    return power != nullptr && power->WildWeavePower == _power;
}

bool GrimoirePage::IsCorrectTowerSpell::IsValid(const BoxedValue& entityEvent, Entity, Entity) const {
    const auto* spell = entityEvent.TryGet<ActivateTowerSpellVoiceEvent>();
    return spell != nullptr && spell->Spell == _spell;
}

bool GrimoirePage::RightAmountModifier::IsValid(const BoxedValue& entityEvent, Entity, Entity) const {
    Intents::AmountModifier amount = Intents::AmountModifier::None;
    // The match is tested before the amount, so the initial None does not count as an answer: an
    // event that is no multiplier fails even when _amountModifier is None.
    return TryGetAmountModifier(entityEvent, amount, static_cast<MultiplierVoiceEventTypes*>(nullptr)) &&
           amount == _amountModifier;
}

GrimoirePage::GrimoirePage() {
    // The static initializer runs once, when the first page is constructed; the comma expression
    // exists only to give the flag a value.
    static const bool registered = (Engine::ComponentTypes::Register<GrimoirePage>(&GrimoirePage::CopyFields), true);
    (void)registered;
}

// Copies the stored setup only. A copy therefore starts uncollected and unsubscribed, and finds
// its own grabbable and entity in Awake. The conditions are shared with the source, not
// duplicated.
void GrimoirePage::CopyFields(const GrimoirePage& from, GrimoirePage& to) {
    to._pageNumber = from._pageNumber;
    to._distanceNeededToRead = from._distanceNeededToRead;
    to._eventConditionPairs = from._eventConditionPairs;
    to._finishEffect = from._finishEffect;
    to._finishAudio = from._finishAudio;
    to._disintegrateTimer = from._disintegrateTimer;
    to._disintegrateAudio = from._disintegrateAudio;
    to._effectAndAudioPosition = from._effectAndAudioPosition;
    to._disintegrateEffect = from._disintegrateEffect;
}

void GrimoirePage::OnAfterClone(const Engine::ComponentRemap& remap) {
    // The effect point and the disintegrate effect are parts of the page: a copy uses its own.
    _effectAndAudioPosition = remap.Map(_effectAndAudioPosition.Get());
    // The remap is done on transforms, so the effect object goes through its transform and back.
    // Without this step a copy would switch on and destroy the effect of the page it was copied
    // from.
    if (Engine::SceneObject* effect = _disintegrateEffect.Get()) _disintegrateEffect = &remap.Map(&effect->transform())->sceneObject();
}

void GrimoirePage::InjectMembers(Engine::DI::Injector& in) {
    // Either reference may stay null: without the record the page is still collected but not
    // noted, and without the user info it counts as read only while held.
    in(_pageSaveData);
    in(_userInfo);
}

// Null is accepted for the pointers: a missing effect or sound is skipped where it would play, and
// a missing point falls back to the page's own position.
void GrimoirePage::SetEffects(Engine::Transform* effectAndAudioPosition, Common::Prefab finishEffect,
                              Audio::AudioAsset* finishAudio, float disintegrateTimer,
                              Engine::SceneObject* disintegrateEffect, Audio::AudioAsset* disintegrateAudio) {
    _effectAndAudioPosition = effectAndAudioPosition;
    _finishEffect = std::move(finishEffect);
    _finishAudio = finishAudio;
    _disintegrateTimer = disintegrateTimer;
    _disintegrateEffect = disintegrateEffect;
    _disintegrateAudio = disintegrateAudio;
}

void GrimoirePage::Awake() {
    _grabbable = sceneObject().GetComponent<Interaction::Interactables::Grabbable>();
    ::Verrin::Entities::TryGetEntity(sceneObject(), _entity);
}

void GrimoirePage::OnEnable() {
    // Keeps a repeated enable from subscribing the same pairs twice.
    if (!_subscriptions.empty()) return;
    for (const EventConditionPair& pair : _eventConditionPairs) {
        const Engine::TypeId eventType = pair._event.Type();
        if (eventType.IsNull()) {
            Engine::Log::Warning("GrimoirePage has a pair without an event type (" + pair._event.SerializedTypeName() +
                                     "); it never collects the page.",
                                 this);
            continue;
        }
        // Keyed by the pair, so each pair's listener is its own and removal finds exactly it.
        Listener handler = Listener::FromLambda(&pair, [this](BoxedValue& entityEvent, Entity target, Entity source) {
            OnEvent(entityEvent, target, source);
        });
        // The handler is passed on here before the next line moves it into the record; in the
        // opposite order an emptied handler would be subscribed.
        EntityEventsNonGeneric::SubscribeToPre(eventType, handler);
        _subscriptions.push_back({eventType, std::move(handler)});
    }
}

void GrimoirePage::OnDisable() {
    // Uses the stored type and handler and not the pairs, so removal matches what was subscribed.
    // Clearing the list afterwards lets the next OnEnable subscribe again.
    for (const Subscription& subscription : _subscriptions)
        EntityEventsNonGeneric::UnsubscribeFromPre(subscription.EventType, subscription.Handler);
    _subscriptions.clear();
}

Engine::Vector3 GrimoirePage::EffectPosition() const {
    if (const Engine::Transform* point = _effectAndAudioPosition.Get()) return point->position();
    return transform().position();
}

bool GrimoirePage::IsRead() const {
    const Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    // Holding the page settles the question, so neither a head nor a distance is needed then.
    if (grabbable != nullptr && grabbable->IsGrabbed()) return true;
    const ::Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return false;
    const float distance = Common::VerrinMath::PlanarDistance(head->Transform().position(), EffectPosition());
    // The limit itself counts as reading. With the default distance of 1.5 and a user scale of 2,
    // the head may be up to 3 away.
    return distance <= _distanceNeededToRead * _userInfo->Scale();
}

// Pairs of the same event type must all hold, while pairs of different types are alternatives.
// With pairs A needing c1, A needing c2 and B without conditions, an A event needs both c1 and c2,
// and a B event is enough alone. Two pairs of type A also mean two calls for one event; if the
// first collects the page, the second stops at the flag.
void GrimoirePage::OnEvent(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity) {
    if (_collected || !IsRead()) return;
    for (const EventConditionPair& pair : _eventConditionPairs) {
        if (pair._event.Type() != entityEvent.Type()) continue;
        for (const std::shared_ptr<const Condition>& condition : pair._conditions)
            if (condition != nullptr && !condition->IsValid(entityEvent, targetEntity, sourceEntity)) return;
    }
    // The loop does not itself demand a matching pair. It relies on listeners existing only for
    // the types of the pairs, so a call with another type would collect the page.
    Collect();
}

void GrimoirePage::Collect() {
    // Set before anything is spawned or raised, so an event that comes back to this page during
    // the steps below is ignored.
    _collected = true;
    if (_pageSaveData != nullptr) {
        std::vector<int32_t>& pages = _pageSaveData->PageNumber;
        // New numbers go to the end, so the record keeps the order of collection: page 3 turns {5,
        // 1} into {5, 1, 3} and leaves {3, 1} as it is.
        if (std::find(pages.begin(), pages.end(), _pageNumber) == pages.end()) pages.push_back(_pageNumber);
    }

    // Read once, so the effect and the sound share one point.
    const Engine::Vector3 at = EffectPosition();
    if (_finishEffect)
        ::Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(_finishEffect).WithPosition(at).SpawnedBy(_entity);
    if (Audio::AudioAsset* audio = _finishAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(at).SpawnedBy(_entity);
    if (!_entity.IsNull()) EntityEvents::Invoke(GrimoirePageUsedEvent{}, _entity, Entity::Null);

    // The page may be gone (its scene unloaded) before the timer fires.
    const Engine::Handle<GrimoirePage> self(this);
    // The delay is in scaled time: the default 2 seconds last 4 real seconds at half speed.
    // Disabling the page does not cancel the timer.
    Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this,
                                                                  [self] {
                                                                      if (GrimoirePage* page = self.Get()) page->Crumble();
                                                                  }),
                                       _disintegrateTimer);
}

void GrimoirePage::Crumble() {
    if (Engine::SceneObject* effect = _disintegrateEffect.Get()) {
        effect->SetActive(true);
        // Detached before the page is destroyed below, otherwise the effect would vanish with its
        // parent and not play out its 5 seconds.
        effect->transform().SetParent(nullptr, true);
        Engine::Object::Destroy(effect, 5.0f);
    }
    if (Audio::AudioAsset* audio = _disintegrateAudio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(EffectPosition()).SpawnedBy(_entity);
    // The position and the spawner are used above, so destruction comes last. A page that found no
    // entity in Awake still has to disappear, so its scene object is destroyed directly.
    if (!_entity.IsNull())
        _entity.Destroy();
    else
        Engine::Object::Destroy(&sceneObject());
}

} // namespace Verrin::WildWeave::Voice
