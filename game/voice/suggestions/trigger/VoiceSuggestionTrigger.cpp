/*
 * Decides which entities show voice suggestions, for how long, and when a shown text changes a
 * word. Update drives everything: it finds the gazed-at entity, fades highlights, ages the active
 * suggestions and, when the cooldown has run out, takes one action in OnCooldownReset. Suggestions
 * are not shown here directly; a counter on each entity says how many it has, and a word change is
 * an event sent to a text container. AddSuggestion and RemoveSuggestion keep the active list, the
 * counters and the highlights in step, so changes to the list should go through them.
 */
#include "game/voice/suggestions/trigger/VoiceSuggestionTrigger.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/concepts/components/HighlightComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/voice/suggestions/EntityVoiceSuggestionComponent.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/CounterComponentExtensions.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/voice/ShowVoiceSuggestionsComponent.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Common::GetRandom;
using ::Verrin::Common::VerrinTime;
using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Components::EntityComponentsRegistry;
using ::Verrin::Entities::Components::ImmuneToMagicComponentExtensions;

namespace {

// The angle between two directions in degrees; 0 when either is (nearly) zero.
float AngleBetween(Engine::Vector3 from, Engine::Vector3 to) {
    // The root of the product of both squared lengths is the product of the lengths, so one square
    // root does for two.
    const float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient for parallel directions slightly past 1, where acos would
    // give NaN.
    const float cosine = std::clamp(Engine::Vector3::Dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * Engine::Mathf::Rad2Deg;
}

} // namespace

// The static local makes the type registration run once, on the first construction, however many
// triggers are built. The equal default weights give each target a third, or User and World a half
// each while nothing is gazed at.
VoiceSuggestionTrigger::VoiceSuggestionTrigger() {
    static const bool registered =
        (Engine::ComponentTypes::Register<VoiceSuggestionTrigger>(&VoiceSuggestionTrigger::CopyFields), true);
    (void)registered;
    _targetChances = {{SuggestionTarget::Gaze, 1.0f}, {SuggestionTarget::User, 1.0f}, {SuggestionTarget::World, 1.0f}};
}

VoiceSuggestionTrigger::~VoiceSuggestionTrigger() = default;

// Copies the settings and no running state: active suggestions, the despawn queue, cooldowns and
// the gaze entity stay as they are in the target.
void VoiceSuggestionTrigger::CopyFields(const VoiceSuggestionTrigger& from, VoiceSuggestionTrigger& to) {
    to._maxDistance = from._maxDistance;
    to._coneAngle = from._coneAngle;
    to._maxAngle = from._maxAngle;
    to._maxSuggestionCount = from._maxSuggestionCount;
    to._suggestionDuration = from._suggestionDuration;
    to._suggestionCooldown = from._suggestionCooldown;
    to._refreshCooldownRange = from._refreshCooldownRange;
    to._selectRandomSuggestionForRefresh = from._selectRandomSuggestionForRefresh;
    to._targetChances = from._targetChances;
    to._highlightColor = from._highlightColor;
    to._fadeInDuration = from._fadeInDuration;
    to._fadeOutDuration = from._fadeOutDuration;
    to._suggestionAddedAudio = from._suggestionAddedAudio;
    to._suggestionRemovedAudio = from._suggestionRemovedAudio;
}

void VoiceSuggestionTrigger::Update() {
    const Entity user = _userEntity;
    const bool paused = VerrinTime::IsPaused();
    // _isEnabled blocks new suggestions and nothing else; those already shown go on ageing and can
    // still be removed.
    if (!user.IsNull() && user.Has<::Verrin::Voice::ShowVoiceSuggestionsComponent>()) {
        _isEnabled = !paused;
        if (!paused) RecomputeGazeEntity();
    } else {
        _isEnabled = false;
    }

    RefreshHighlights();

    // Display time runs on deltaTime, while the cooldowns and highlight timers use
    // unscaledDeltaTime.
    const float delta = VerrinTime::deltaTime().Value;
    // Goes backwards because RemoveSuggestion erases from the list during the loop. The bounds
    // check covers a removal that takes out more than the current entry.
    for (std::size_t i = _activeSuggestions.size(); i-- > 0;) {
        if (i >= _activeSuggestions.size()) continue;
        ActiveSuggestion& suggestion = _activeSuggestions[i];
        if (suggestion.Entity.IsDestroyed()) {
            RemoveSuggestion(suggestion, true);
            continue;
        }
        // Queues a suggestion once, in the frame its time crosses zero: 0.01 less 0.02 gives
        // -0.01, and from then on this test fails. The copy is taken after the subtraction and the
        // time then stands still, so it still equals the active entry when looked up later.
        if (suggestion.TimeRemaining >= 0.0f) {
            suggestion.TimeRemaining -= delta;
            if (suggestion.TimeRemaining < 0.0f) _suggestionDespawnQueue.push_back(suggestion);
        }
        if (IsOutOfView(suggestion.Entity)) RemoveSuggestion(suggestion, false);
    }

    const float unscaled = VerrinTime::unscaledDeltaTime().Value;
    const bool anyActive = !_activeSuggestions.empty();
    if (_refreshCooldown > 0.0f && anyActive) _refreshCooldown -= unscaled;

    if (_randomSuggestionCooldown >= 0.0f && anyActive) _randomSuggestionCooldown -= unscaled;
    // Picks again when the time for the current pick is over or when the picked entity no longer
    // carries a suggestion text.
    if (_randomSuggestionCooldown < 0.0f || _randomlySelectedSuggestion.IsNull() ||
        !_randomlySelectedSuggestion.Has<SuggestionTextContainerComponent>())
        SelectRandomSuggestion();

    // With nothing active the cooldown is not waited for, so an attempt to add is made every frame
    // until one succeeds.
    if (_cooldown > 0.0f && !_activeSuggestions.empty()) {
        _cooldown -= unscaled;
    } else {
        OnCooldownReset();
        _cooldown = GetRandom(_suggestionCooldown);
    }
}

// Takes every active suggestion back through RemoveSuggestion, so counters and highlights do not
// stay behind on entities, then drops the queue, whose entries now refer to nothing active.
void VoiceSuggestionTrigger::OnDisable() {
    while (!_activeSuggestions.empty()) RemoveSuggestion(_activeSuggestions.back(), true);
    _suggestionDespawnQueue.clear();
}

// Reports false whenever it cannot tell: no centre of mass or no head. The user's own entity also
// counts as in view.
bool VoiceSuggestionTrigger::IsOutOfView(Entity entity) const {
    if (entity == static_cast<Entity>(_userEntity)) return false;
    Engine::Vector3 centre;
    if (!entity.TryGetCenterOfMass(centre)) return false;
    const ::Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return false;
    const ::Verrin::Common::ITransform& transform = head->Transform();
    const Engine::Vector3 toCentre = centre - transform.position();
    // The extra 1 keeps an entity picked near the limit from being dropped after a small move:
    // with _maxDistance at 10 it goes beyond 11.
    return toCentre.magnitude() > _maxDistance + 1.0f || AngleBetween(transform.forward(), toCentre) > _maxAngle;
}

void VoiceSuggestionTrigger::RecomputeGazeEntity() {
    const ::Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    // Without a head the previous gaze entity is kept.
    if (head == nullptr) return;
    const ::Verrin::Common::ITransform& transform = head->Transform();
    const auto best = ::Verrin::Common::VerrinPhysics::GetBestInCone<Entity>(
        transform.position(), transform.forward(), _maxDistance, _coneAngle,
        ::Verrin::Entities::Query::GetEntities::EntityLayerMaskWithoutUser(), _gazeEntity,
        ::Verrin::Common::VerrinPhysics::IsValidAndGetComponent<Entity>::From<&VoiceSuggestionTrigger::IsValidGazeCandidate>(this),
        std::nullopt, GazeReleaseDifference);
    // The hit is raised to its root parent, so looking at different parts of one hierarchy gives
    // the same gaze entity.
    _gazeEntity = best.Object.IsNull() ? Entity::Null : best.Object.GetRootParent();
}

// Filter for the cone search that also fills in the entity belonging to the hit object. Entities
// immune to everything are refused.
bool VoiceSuggestionTrigger::IsValidGazeCandidate(::Verrin::Common::VerrinPhysics::ConeHit<::Verrin::Common::PhysicsBody> hit, Entity& entity) {
    // A destroyed entity's object stays in the scene until the frame ends.
    if (!::Verrin::Entities::Components::TryGetEntity(hit.Object, entity) || entity.IsDestroyed()) return false;
    return !ImmuneToMagicComponentExtensions::IsImmuneToMagicAll(entity, ::Verrin::Entities::Components::MagicImmunities::Everything);
}

void VoiceSuggestionTrigger::RefreshHighlights() {
    std::vector<Entity>* timed = nullptr;
    const auto borrowed = ::Verrin::Common::ListPool<Entity>::Get(timed);
    // Works on a pooled copy, because the loop below sets components and must not do so while
    // walking the registry. Each timer is therefore looked up again before use.
    for (const Entity entity : EntityComponentsRegistry<HighlightTimer>::GetEntities()) timed->push_back(entity);
    const float unscaled = VerrinTime::unscaledDeltaTime().Value;
    const float longest = _suggestionDuration.max;
    for (const Entity entity : *timed) {
        bool exists = false;
        HighlightTimer& timer = entity.TryGetByRef<HighlightTimer>(exists);
        if (!exists) continue;
        timer.Time -= unscaled;
        // A timer that has run out stays on the entity but no longer renews the highlight;
        // RemoveSuggestion takes both away.
        if (!(timer.Time > 0.0f)) continue;
        Engine::Color color = _highlightColor;
        // Fades with the time left, measured against the longest possible duration: with a maximum
        // of 10, a timer at 5 gives half the alpha.
        color.a *= std::clamp(timer.Time / longest, 0.0f, 1.0f);
        entity.Set(::WildWeave::HighlightComponent(color, _fadeInDuration, _fadeOutDuration, ::WildWeave::VisionMask::All));
    }
}

// Does at most one thing per call. Expired suggestions go before new ones are added, and a word
// changes when neither applies. With the list full and one entry expired, this call removes it and
// a later one fills the place.
void VoiceSuggestionTrigger::OnCooldownReset() {
    if (static_cast<int32_t>(_activeSuggestions.size()) < _maxSuggestionCount && _isEnabled && _suggestionDespawnQueue.empty()) {
        AddSuggestion();
        return;
    }
    if (!_suggestionDespawnQueue.empty()) {
        const ActiveSuggestion expired = _suggestionDespawnQueue.front();
        _suggestionDespawnQueue.pop_front();
        // The entry may have left the list since it was queued, for example by going out of view.
        // Removing it again would play the sound and lower the counter a second time.
        if (std::find(_activeSuggestions.begin(), _activeSuggestions.end(), expired) != _activeSuggestions.end())
            RemoveSuggestion(expired, true);
        return;
    }
    if (!_activeSuggestions.empty() && _refreshCooldown <= 0.0f) {
        // No text to change while the generator found nothing for the shown entities.
        if (!_randomlySelectedSuggestion.IsNull()) _randomlySelectedSuggestion.Event(MakeWordRefreshEvent{}).Invoke();
        _refreshCooldown = GetRandom(_refreshCooldownRange);
    }
}

// Draws a target by weight, with Gaze set to 0 while there is no gaze entity, and starts a
// suggestion there. The same entity can be drawn more than once; its counter then rises by one per
// suggestion.
void VoiceSuggestionTrigger::AddSuggestion() {
    const Entity gaze = _gazeEntity;
    const SuggestionTarget target = ::Verrin::Common::GetWeightedRandom(
        _targetChances, [gaze](const SuggestionTarget& item, float& weight) {
            if (item == SuggestionTarget::Gaze && gaze.IsNull()) weight = 0.0f;
        });
    Entity entity;
    switch (target) {
        case SuggestionTarget::Gaze: entity = gaze; break;
        case SuggestionTarget::User: entity = _userEntity; break;
        case SuggestionTarget::World: entity = Entity::World; break;
        default: throw Engine::ArgumentOutOfRangeException("target");
    }
    // A draw at the very top of the total passes every weight and lands on Gaze, even at weight 0.
    if (entity.IsNull()) return;

    const float duration = GetRandom(_suggestionDuration);
    _activeSuggestions.push_back({entity, duration});
    entity.Increment<EntityVoiceSuggestionComponent>();
    PlayAt(_suggestionAddedAudio.Get(), entity);
    if (entity == _gazeEntity) {
        HighlightTimer& timer = entity.GetOrAdd<HighlightTimer>();
        // Keeps the longer time: a timer at 6 stays at 6 when a suggestion of 4 is added, and a
        // spent one takes the new duration.
        timer.Time = std::max(timer.Time, duration);
    }
}

// Takes the suggestion by value, since callers pass references into the list that the erase at the
// end would invalidate.
void VoiceSuggestionTrigger::RemoveSuggestion(ActiveSuggestion suggestion, bool playSound) {
    const Entity entity = suggestion.Entity;
    if (playSound && !entity.IsNull()) PlayAt(_suggestionRemovedAudio.Get(), entity);
    // A destroyed entity's counter went with it; stepping it would add a new one.
    if (!entity.IsDestroyed() && entity.Decrement<EntityVoiceSuggestionComponent>() <= 0) {
        // Reached when the entity's last suggestion goes; while others remain, the highlight
        // stays.
        entity.Remove<HighlightTimer>();
        entity.Remove<::WildWeave::HighlightComponent>();
    }
    const auto at = std::find(_activeSuggestions.begin(), _activeSuggestions.end(), suggestion);
    if (at != _activeSuggestions.end()) _activeSuggestions.erase(at);
}

void VoiceSuggestionTrigger::SelectRandomSuggestion() {
    // Leaves the old pick and its cooldown untouched when nothing is active, so Update tries again
    // on its next run.
    if (_activeSuggestions.empty()) return;
    std::vector<Entity>* texts = nullptr;
    const auto borrowed = ::Verrin::Common::ListPool<Entity>::Get(texts);
    for (const Entity entity : EntityComponentsRegistry<SuggestionTextContainerComponent>::GetEntities()) texts->push_back(entity);
    // The upper end of the range is exclusive, so three texts give index 0, 1 or 2. With no texts
    // the pick is Null, which makes Update choose again next frame.
    _randomlySelectedSuggestion =
        texts->empty() ? Entity::Null : (*texts)[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(texts->size())))];
    _randomSuggestionCooldown = GetRandom(_selectRandomSuggestionForRefresh);
}

// Plays at the entity's transform, or at the user's position for an entity without one, or at the
// origin if there is no user either.
void VoiceSuggestionTrigger::PlayAt(::Verrin::Audio::AudioAsset* audio, Entity entity) const {
    if (audio == nullptr) return;
    Engine::Vector3 position = Engine::Vector3::zero();
    if (const Engine::Transform* transform = ::Verrin::Entities::Components::GetTransform(entity))
        position = transform->position();
    else if (_userInfo != nullptr)
        position = _userInfo->Transform().position();
    ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio).WithPosition(position).SpawnedBy(entity);
}

} // namespace Verrin::WildWeave::Voice
