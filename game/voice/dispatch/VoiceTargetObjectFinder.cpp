/*
 * Chooses the entity a voice command refers to: the intent's words become a Reference, simple
 * cases are answered at once, and the rest goes to a search that scores entities by label, aim,
 * distance and scale. FindEntity wraps this, moving the context and the last-target marks to the
 * result, storing the command's record, and swapping the result for its concept entities. One
 * SearchState carries the best candidate through the scoring methods. Further matches travel on
 * the result as NearbyMatchingEntities. Commands with a word from _otherSpecifiers reuse members
 * kept from an earlier command, so the order of commands matters.
 */
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Transform.h"
#include "game/concepts/NonGenericAbstractEntityConcepts.h"
#include "game/concepts/components/IsBeingWornComponent.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/TargetWord.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/components/SingletonComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/gestures/UserDataUtils.h"
#include "packages/intents/NumberComponent.h"
#include "packages/interaction-indirect/IsReachInteractHighlightedComponent.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
namespace Words = ::Verrin::WildWeave::Voice::Intents;
using Words::Demonstrative;
using Words::Possessive;
using Words::TargetSpecificity;
using Singleton = ::Verrin::Entities::Components::SingletonComponent;
template <class T>
using Registry = ::Verrin::Entities::Components::EntityComponentsRegistry<T>;

// The words of one command as ParseResponse read them. An empty optional means the command did not
// say it, which the later steps treat as a case of its own; FindEntityInternal overwrites several
// fields while it resolves the command.
struct VoiceTargetObjectFinder::Reference {
    std::optional<Demonstrative> demonstrative;
    std::optional<Possessive> possessive;
    std::optional<Words::Interrogative> interrogative;
    std::optional<double> number;
    TargetSpecificity specificity = TargetSpecificity::Specific;
    std::optional<std::string> target;
    // Made at the first specifier that counts; without one the command shares the empty list.
    std::shared_ptr<std::vector<std::string>> specifiers;
    // Set when the label was a non-specific word in its plural form. While it is empty,
    // FindEntityInternal derives the number from the label or the demonstrative.
    std::optional<bool> isPlural;
    // True for a bigger one, false for a smaller one, empty when no size was spoken.
    std::optional<bool> lookingForBigger;
};

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds A to Z and nothing else, so the bytes of non-ASCII letters have to match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool Contains(const std::vector<std::string>& words, std::string_view word) {
    return std::ranges::any_of(words, [&](const std::string& w) { return EqualsIgnoringCase(w, word); });
}

// Compares case, unlike EqualsIgnoringCase, so the suffix rules below apply to lower-case endings.
bool EndsWith(std::string_view word, std::string_view end) {
    return word.size() >= end.size() && word.substr(word.size() - end.size()) == end;
}

bool IsVowel(char c) { return std::string_view("aeiou").find(LowerAscii(c)) != std::string_view::npos; }

// Singular and plural forms that no rule gives; the unchanged ones are their own plural.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> IrregularNouns{{
    {"sheep", "sheep"}, {"fish", "fish"}, {"deer", "deer"}, {"moose", "moose"}, {"mouse", "mice"},
    {"child", "children"}, {"foot", "feet"}, {"tooth", "teeth"}, {"person", "people"}, {"man", "men"},
    {"woman", "women"}, {"goose", "geese"}, {"knife", "knives"}, {"leaf", "leaves"},
}};

// An empty optional never equals a value, so this test and the ones after it answer false for a
// command without a demonstrative.
bool IsFar(std::optional<Demonstrative> d) { return d == Demonstrative::That || d == Demonstrative::Those; }
bool IsPlural(std::optional<Demonstrative> d) {
    return d == Demonstrative::These || d == Demonstrative::Those || d == Demonstrative::Them;
}
// These four words set mustBeLookingPointingAtTarget, under which a candidate that takes the aim
// test and scores below 0.01 in it is rejected. They also turn a Random or All specificity back
// into Specific.
bool IsDeterminer(std::optional<Demonstrative> d) {
    return d == Demonstrative::This || d == Demonstrative::That || d == Demonstrative::These || d == Demonstrative::Those;
}
// These words can be answered by the context entity, the result of an earlier command, without a
// search.
bool IsContextReference(std::optional<Demonstrative> d) { return d == Demonstrative::It || d == Demonstrative::Them; }
bool IsAboutBeing(std::optional<Demonstrative> d) { return d == Demonstrative::Him || d == Demonstrative::Her; }

// The enum's storage can hold numbers outside its named values, so such a value is refused before
// the word tests use it. A is the upper bound here: an enumerator with a higher value would throw
// until this line is changed too.
void CheckInRange(std::optional<Demonstrative> d) {
    if (d && (static_cast<int32_t>(*d) < 0 || static_cast<int32_t>(*d) > static_cast<int32_t>(Demonstrative::A)))
        throw Engine::ArgumentOutOfRangeException("demonstrative");
}
void CheckInRange(std::optional<Words::Interrogative> i) {
    if (i && (static_cast<int32_t>(*i) < 0 || static_cast<int32_t>(*i) > static_cast<int32_t>(Words::Interrogative::Who)))
        throw Engine::ArgumentOutOfRangeException("interrogative");
}

// A vector of length zero has no direction, so the angle counts as 0, the same as a perfect aim.
// This happens, for example, when an entity's centre lies exactly on the ray's origin.
float AngleDegrees(Engine::Vector3 a, Engine::Vector3 b) {
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return 0.0f;
    return Engine::Vector3::Angle(a, b);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The tolerance grows with the values: around 50 a difference below about 0.00005 counts as equal.
// The tiny floor is needed for 0 against 0, where a purely relative tolerance would be 0 and the
// strict comparison would fail.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

std::string Describe(Entity entity) { return entity.ToString(); }

// The list of a command that said no specifier that counts; immutable, so every such command may share it.
const std::shared_ptr<const std::vector<std::string>>& NoSpecifiers() {
    static const auto none = std::make_shared<const std::vector<std::string>>();
    return none;
}

void LogFound(const VoiceTargetObjectFinder& finder, Entity best, float score) {
    if (Engine::Log::Enabled()) Engine::Log::Info("Entity found: " + Describe(best) + ", score: " + std::to_string(score), &finder);
}

// Moves the entity's further-entities list off it, if any.
void RemoveNearby(Entity entity) {
    if (!entity.IsNull()) entity.Remove<::Verrin::Voice::NearbyMatchingEntities>();
}

// Sets the list on the target as singleton. The component is set empty and filled in place: the
// singleton's own copies would make the list twice more.
void SetNearby(Entity target, std::span<const Entity> entities) {
    Singleton::SetAsSingleton(target, ::Verrin::Voice::NearbyMatchingEntities{});
    bool exists = false;
    auto& nearby = target.TryGetByRef<::Verrin::Voice::NearbyMatchingEntities>(exists);
    if (exists) nearby.Entities.assign(entities.begin(), entities.end());
}

} // namespace

// Tries the irregular nouns, then leaves a word that Singularize would change, then applies the
// suffix rules: "box" gives "boxes", "berry" gives "berries", "toy" gives "toys". An irregular
// singular comes back in the table's lower-case spelling, whatever the case of the input.
std::string VoiceTargetObjectFinder::Pluralize(const std::string& word) {
    if (word.empty()) return word;
    for (const auto& [singular, plural] : IrregularNouns) {
        if (EqualsIgnoringCase(word, singular)) return std::string(plural);
        if (EqualsIgnoringCase(word, plural)) return word;
    }
    // A word already in the plural stays as it is.
    if (Singularize(word) != word) return word;
    const char last = LowerAscii(word.back());
    if (EndsWith(word, "s") || EndsWith(word, "x") || EndsWith(word, "z") || EndsWith(word, "ch") || EndsWith(word, "sh"))
        return word + "es";
    if (last == 'y' && word.size() > 1 && !IsVowel(word[word.size() - 2])) return word.substr(0, word.size() - 1) + "ies";
    return word + "s";
}

// The longer endings are tested before the plain s: "berries" gives "berry" and "boxes" gives
// "box", while "glass", "cactus" and "iris" keep their s. A word that no rule fits comes back
// unchanged, which Pluralize takes as the sign that it is not a plural yet.
std::string VoiceTargetObjectFinder::Singularize(const std::string& word) {
    for (const auto& [singular, plural] : IrregularNouns)
        if (EqualsIgnoringCase(word, plural) || EqualsIgnoringCase(word, singular)) return std::string(singular);
    if (word.size() > 3 && EndsWith(word, "ies")) return word.substr(0, word.size() - 3) + "y";
    for (std::string_view end : {"sses", "xes", "zes", "ches", "shes"})
        if (word.size() > end.size() && EndsWith(word, end)) return word.substr(0, word.size() - 2);
    if (word.size() > 1 && EndsWith(word, "s") && !EndsWith(word, "ss") && !EndsWith(word, "us") && !EndsWith(word, "is"))
        return word.substr(0, word.size() - 1);
    return word;
}

// Registers this component's word lists with TargetWord, so the lists have to be filled before
// Awake runs. Non-specific targets and hand labels are registered with their plurals too; user
// labels and random labels go in just as they are listed.
void VoiceTargetObjectFinder::Awake() {
    for (const std::string& word : _commonWords.NonSpecificTargets) {
        Intents::TargetWord::RegisterLabel(word);
        Intents::TargetWord::RegisterLabel(Pluralize(word));
    }
    for (const std::string& word : _userLabels) Intents::TargetWord::RegisterLabel(word);
    for (const std::string& word : _userHandLabels) {
        Intents::TargetWord::RegisterLabel(word);
        Intents::TargetWord::RegisterLabel(Pluralize(word));
    }
    for (const auto* list : {&_bigScaleSpecifiers, &_smallScaleSpecifiers, &_otherSpecifiers, &_ignoredSpecifiers})
        for (const std::string& word : *list) Intents::TargetWord::RegisterSpecifier(word);
    for (const std::string& word : _commonWords.RandomLabels) Intents::TargetWord::RegisterLabel(word);
    for (const std::string& word : _commonWords.RandomSpecifiers) Intents::TargetWord::RegisterSpecifier(word);
}

// ---- Scoring --------------------------------------------------------------------------------------

float VoiceTargetObjectFinder::GetLabelMatchScore(Entity entity, const std::optional<std::string>& targetLabel,
                                                  const std::vector<std::string>& specifiers) {
    // Adds the weight of the entity's first label equal to the target and, for each spoken
    // specifier, the weight of its first equal specifier: a label of weight 1 and one matching
    // specifier of 0.5 give 1.5. The exists flag has to be tested before the reference is read; an
    // entity without labels scores 0.
    bool exists = false;
    const ::Verrin::Voice::LabelsComponent& labels = entity.TryGetByRef<::Verrin::Voice::LabelsComponent>(exists);
    if (!exists) return 0.0f;
    float value = 0.0f;
    if (targetLabel) {
        for (const auto& label : labels.Labels)
            if (EqualsIgnoringCase(label._item, *targetLabel)) {
                value = label._weight;
                break;
            }
    }
    if (!specifiers.empty() && !labels.Specifiers.empty()) {
        for (const std::string& spoken : specifiers)
            for (const auto& specifier : labels.Specifiers)
                if (EqualsIgnoringCase(specifier._item, spoken)) {
                    value += specifier._weight;
                    break;
                }
    }
    // Without a spoken label there still has to be something to match. If no specifiers were
    // spoken either, a labelled entity gets 1; if some were, one of them must have added weight
    // first, so a match of 0.5 gives 1.5 and no match gives 0.
    if (!targetLabel && (specifiers.empty() || value > 0.0f)) value += 1.0f;
    return value;
}

// Adds the mean weight of each pair of equal labels, so a shared label weighted 1.0 and 0.5 adds
// 0.75. The comparison is case-sensitive here. CheckNearbyEntity uses this to judge whether a
// neighbour is the same kind of thing as the target.
float VoiceTargetObjectFinder::GetLabelsSimilarityScore(Entity a, Entity b) {
    bool hasA = false;
    bool hasB = false;
    const auto& labelsA = a.TryGetByRef<::Verrin::Voice::LabelsComponent>(hasA);
    if (!hasA) return 0.0f;
    const auto& labelsB = b.TryGetByRef<::Verrin::Voice::LabelsComponent>(hasB);
    if (!hasB) return 0.0f;
    float score = 0.0f;
    for (const auto& x : labelsA.Labels)
        for (const auto& y : labelsB.Labels)
            if (x._item == y._item) score += (x._weight + y._weight) * 0.5f;
    return score;
}

// Measures to a stretch of the ray, 100 units long for a unit direction, and not to an endless
// line. Clamping t makes a point behind the origin measure to the origin. With the origin at zero
// and the direction along z, the point (3, 0, 50) gives t = 0.5 and a distance of 3.
float VoiceTargetObjectFinder::GetPointingDistance(Engine::Vector3 origin, Engine::Vector3 direction, Engine::Vector3 point) {
    const Engine::Vector3 segment = direction * 100.0f;
    const float lengthSquared = segment.sqrMagnitude();
    if (lengthSquared == 0.0f) return Engine::Vector3::Distance(point, origin);
    const float t = Clamp01(Engine::Vector3::Dot(point - origin, segment) / lengthSquared);
    return Engine::Vector3::Distance(point, origin + segment * t);
}

// Gives the null entity for a missing or empty hand. Evaluate turns null away, so the caller can
// pass the answer straight on.
Entity VoiceTargetObjectFinder::GetGrabbedEntity(Entity hand) {
    ::Verrin::Entities::Components::Interaction::IsGrabbingComponent grabbing;
    if (hand.IsNull() || !hand.TryGet(grabbing)) return Entity::Null;
    return grabbing.Grabbed;
}

// The score is a spatial part (aim, plus distance for Specific) and the label match times
// _matchingLabelScore. The three outputs are reset first, so an early return leaves nothing from
// the candidate before. The scale is filled in when a size was asked for and the label match is
// positive, so unrelated entities do not take part in the size comparison.
float VoiceTargetObjectFinder::CalculateScore(Entity entity, float& labelMatch, float& gazeScore, std::optional<float>& scale,
                                              bool forceUseHeadGaze, const SearchState& state) const {
    labelMatch = 0.0f;
    gazeScore = 0.0f;
    scale.reset();
    if (entity.IsNull()) return 0.0f;
    const bool abstract = entity.Has<::Verrin::Entities::Components::IsAbstractComponent>();
    bool worn = false;
    ::WildWeave::IsBeingWornComponent wornComponent;
    // Aim quality from 0 to 1. When looking or pointing is required, the label match is multiplied
    // by 1 + f, which ranges from 1 at the edge to 2 in the centre. Abstract entities and things
    // the user wears start at 0 in that case and so get no bonus.
    float f = 1.0f;
    float spatial = 0.0f;
    bool skipSpatial = false;
    if (entity.TryGet(wornComponent)) {
        worn = !wornComponent.Wearer.IsNull() && wornComponent.Wearer.IsPartOfUser();
        f = state.mustBeLookingPointingAtTarget && (abstract || worn) ? 0.0f : 1.0f;
        if (worn && state.mustBeLookingPointingAtTarget) {
            // With a word such as This, something the user wears can be chosen by its label
            // without an aim test. When no label was spoken, it cannot be chosen at all.
            if (!state.target) return 0.0f;
            skipSpatial = true;
        }
    } else {
        f = state.mustBeLookingPointingAtTarget && abstract ? 0.0f : 1.0f;
    }
    Engine::Vector3 p;
    if (!skipSpatial && !state.shouldTargetAll && !abstract && !worn && entity.TryGetCenterOfMass(p)) {
        const float maxScore = state.isPointing ? _pointingMaxScore : _gazeMaxScore;
        // Grabbed entities are judged by the head's gaze even while a hand is pointing. The
        // maximum score above still follows isPointing.
        const Common::RayData& ray = forceUseHeadGaze ? state.gazeRay : state.pointingRay;
        const Engine::Vector3 origin = ray.Origin;
        const Engine::Vector3 direction = ray.Direction;
        const float angle = AngleDegrees(direction, p - origin);
        const float dist = GetPointingDistance(origin, direction, p);
        f = 0.0f;
        if (angle <= _gazePointingMaxAngle) {
            // An accurate ray is judged by angle alone, an inaccurate one by angle times distance
            // from the ray, which forgives a near miss. With a maximum angle of 20 and an angle of
            // 10, t is 0.5: the accurate ray gives 0.5, while an inaccurate one that passes 0.4
            // units away gives 1 - 0.2 = 0.8. Beyond the maximum angle f stays 0.
            const float t = _gazePointingMaxAngle > 0.0f ? angle / _gazePointingMaxAngle : 0.0f;
            f = state.isPointerAccurate ? 1.0f - t : 1.0f - Clamp01(dist * t);
        }
        if (state.mustBeLookingPointingAtTarget && f < 0.01f) return 0.0f;
        if (state.targetSpecificity == TargetSpecificity::Random) {
            // Random flattens the aim to all or nothing, so the candidates inside the cone tie and
            // FindBestEntity can collect them for its draw.
            gazeScore = f > 0.01f ? maxScore : 0.0f;
        } else {
            gazeScore = maxScore * f;
            if (state.targetSpecificity == TargetSpecificity::Specific) {
                // The distance is taken from the nearest of head and hands, and the best value is
                // targetDistance, not zero. With a target distance of 2 and a _maxDistance of 10,
                // something 4 units away gets 1 - 2/10 = 0.8 of _distanceMaxScore.
                const float nearest = std::min({Engine::Vector3::Distance(p, state.headPos), Engine::Vector3::Distance(p, state.leftHandPos),
                                                Engine::Vector3::Distance(p, state.rightHandPos)});
                gazeScore += _distanceMaxScore * (1.0f - Clamp01(std::fabs(nearest - state.targetDistance) / _maxDistance));
            }
        }
        spatial = gazeScore;
    }
    static const std::vector<std::string> noSpecifiers;
    labelMatch = GetLabelMatchScore(entity, state.target, state.targetSpecifiers ? *state.targetSpecifiers : noSpecifiers);
    float m = labelMatch;
    // An abstract entity gets no spatial part, so outside of that mode its label match is raised
    // by half when the command named a label.
    if (state.mustBeLookingPointingAtTarget) m = labelMatch * (1.0f + f);
    else if (state.target && abstract) m = labelMatch * 1.5f;
    ::Verrin::Entities::Components::ScaleComponent scaleComponent;
    if (m > 0.0f && state.lookingForBigger && entity.TryGet(scaleComponent)) scale = scaleComponent.Scale;
    return spatial + m * _matchingLabelScore;
}

// Scores one candidate and stores it in the state when it beats the best so far. The score is
// returned either way, because the callers hold it against limits of their own.
float VoiceTargetObjectFinder::EvaluateScore(Entity entity, float& gazeScore, float multiplier, bool forceUseHeadGaze,
                                             SearchState& state) const {
    // Him, Her and Who rule out whatever is not a being, however well its labels match.
    if (state.isAboutBeing && !entity.Has<::Verrin::Entities::Components::BeingComponent>()) {
        gazeScore = 0.0f;
        return 0.0f;
    }
    float labelMatch = 0.0f;
    std::optional<float> scale;
    float score = CalculateScore(entity, labelMatch, gazeScore, scale, forceUseHeadGaze, state) * multiplier;
    float threshold = state.bestScore;
    // A candidate that goes further in the wanted direction than the best so far gains the bonus
    // and also lowers the bar by it. With a bonus of 10 and a best score of 50, a plain 31 becomes
    // 41 against a bar of 40 and wins, so bestScore can drop here. The first candidate with a
    // scale gets the bonus as well.
    if (scale && state.lookingForBigger &&
        ((*state.lookingForBigger && (!state.bestEntityScale || *scale > *state.bestEntityScale)) ||
         (!*state.lookingForBigger && (!state.bestEntityScale || *scale < *state.bestEntityScale)))) {
        score += _scaleSpecifierScore;
        threshold -= _scaleSpecifierScore;
    }
    if (score > threshold) {
        state.bestScore = score;
        state.bestEntity = entity;
        state.bestEntityLabelMatch = labelMatch;
        state.bestGazeScore = gazeScore;
        if (scale) state.bestEntityScale = scale;
    }
    return score;
}

// Answers true when the candidate is good enough to end the search. Entities marked as last
// targets are passed over for a command that asks for another one, which is why FindEntity keeps
// those marks after such a command.
bool VoiceTargetObjectFinder::Evaluate(Entity entity, float multiplier, bool forceUseHeadGaze, SearchState& state) const {
    if (entity.IsNull()) return false;
    if (state.shouldTargetOther && entity.Has<WasLastTarget>()) return false;
    float gazeScore = 0.0f;
    if (EvaluateScore(entity, gazeScore, multiplier, forceUseHeadGaze, state) > _minScoreToAutoChoose) {
        LogFound(*this, state.bestEntity, state.bestScore);
        return true;
    }
    return false;
}

void VoiceTargetObjectFinder::FindBestEntity(SearchState& state) {
    // For Specific the order of the sources is a priority: held things, then reach-highlighted
    // ones, then everything labelled. A score above _minScoreToAutoChoose ends the search before
    // the later sources are looked at; otherwise the best of them all stands.
    if (state.targetSpecificity == TargetSpecificity::Specific) {
        const Entity left = _userEntities ? _userEntities->LeftHand : Entity::Null;
        const Entity right = _userEntities ? _userEntities->RightHand : Entity::Null;
        if (Evaluate(GetGrabbedEntity(left), state.grabbedMultiplier, true, state)) return;
        if (Evaluate(GetGrabbedEntity(right), state.grabbedMultiplier, true, state)) return;
        for (const Entity entity : Registry<::Verrin::Interaction::Indirect::IsReachInteractHighlightedComponent>::GetEntities())
            if (Evaluate(entity, _reachHighlightedScoreMultiplier, false, state)) return;
        for (const Entity entity : Registry<::Verrin::Voice::LabelsComponent>::GetEntities())
            if (Evaluate(entity, 1.0f, false, state)) return;
        LogFound(*this, state.bestEntity, state.bestScore);
        return;
    }
    const bool all = state.targetSpecificity == TargetSpecificity::All;
    for (const Entity entity : Registry<::Verrin::Voice::LabelsComponent>::GetEntities()) {
        // EvaluateScore may replace bestGazeScore with this candidate's own, so the earlier value
        // is saved for the comparisons below.
        const float prevGaze = state.bestGazeScore;
        float gazeScore = 0.0f;
        const float score = EvaluateScore(entity, gazeScore, 1.0f, false, state);
        if (!(score > _minValidScore)) continue;
        if (all) {
            Engine::Vector3 p;
            // An entity without a centre of mass has no distance to test and is kept.
            if (entity.TryGetCenterOfMass(p) && Engine::Vector3::Distance(p, state.headPos) >= _radiusWhenTargetingEverything) continue;
            state.nearbyMatchingEntities.push_back(entity);
        } else if (gazeScore > prevGaze) {
            // Random keeps the best-aimed group: a better aim starts the list again, an equal one
            // joins it, a weaker one is passed over. With equal label matches, aims of 0, 30, 30
            // and 0 leave the two entities with 30.
            state.nearbyMatchingEntities.clear();
            state.nearbyMatchingEntities.push_back(entity);
        } else if (Approximately(gazeScore, prevGaze)) {
            state.nearbyMatchingEntities.push_back(entity);
        }
    }
    // All without a label or concept types means everything: World stands for it, and the
    // collected entities stay in the list that FindEntityInternal then sets on World. In the other
    // cases one of the collected entities is drawn as the target.
    if (state.target || !all || state.HasConceptTypes()) {
        auto& list = state.nearbyMatchingEntities;
        if (!list.empty()) {
            const auto index = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(list.size())));
            state.bestEntity = list[index];
            // The drawn entity leaves the list, which from now on holds the further entities
            // beside it. Filling its place from the end is enough, as the order carries no
            // meaning.
            list[index] = list.back();
            list.pop_back();
        }
    } else {
        state.bestEntity = Entity::World;
    }
    LogFound(*this, state.bestEntity, state.bestScore);
}

// Decides whether an entity belongs to the group around the chosen target. With a spoken label, or
// alwaysAdd, it joins nearbyMatchingEntities if its label match is no worse than the target's.
// Otherwise it is ranked by similarity in _nearbySimilarEntities, and FindEntityInternal picks
// from there. True means it was taken into one of the two lists.
bool VoiceTargetObjectFinder::CheckNearbyEntity(Entity entity, bool alwaysAdd, SearchState& state) {
    if (entity == state.bestEntity) return false;
    if (state.shouldTargetOther && entity.Has<WasLastTarget>()) return false;
    if (state.lookingForBigger) {
        ::Verrin::Entities::Components::ScaleComponent scale;
        // Without a known scale of the best entity there is nothing to compare with: the size test is skipped.
        if (state.bestEntityScale) {
            // The scale may differ from the best entity's by up to half of that scale: next to a
            // scale of 2, anything from 1 to 3 passes. An entity without a scale is refused.
            if (!entity.TryGet(scale) || std::fabs(scale.Scale - *state.bestEntityScale) > *state.bestEntityScale * 0.5f) return false;
        }
    }
    if (state.specifiedTarget || alwaysAdd) {
        static const std::vector<std::string> noSpecifiers;
        if (GetLabelMatchScore(entity, state.target, state.targetSpecifiers ? *state.targetSpecifiers : noSpecifiers) <
            state.bestEntityLabelMatch)
            return false;
        state.nearbyMatchingEntities.push_back(entity);
        return true;
    }
    const float similarity = GetLabelsSimilarityScore(entity, state.bestEntity);
    const SimilarEntity candidate{entity, similarity};
    // Inserts in sorted place, with equal entries in order of arrival. The reader takes the front
    // as the best similarity and stops at the first one too low, so the comparer has to put the
    // highest first.
    _nearbySimilarEntities.insert(
        std::upper_bound(_nearbySimilarEntities.begin(), _nearbySimilarEntities.end(), candidate, _similarityComparer), candidate);
    return true;
}

// ---- Resolution -----------------------------------------------------------------------------------

void VoiceTargetObjectFinder::ParseResponse(const ::Verrin::Intents::Intent& intent, Reference& reference) const {
    // An absent component leaves its field as it was. The order counts for the specificity: a
    // random label or a random specifier further down overrides what the specificity component
    // said.
    Words::DemonstrativeComponent demonstrative;
    if (intent.TryGet(demonstrative)) reference.demonstrative = demonstrative.Demonstrative;
    Words::PossessiveComponent possessive;
    if (intent.TryGet(possessive)) reference.possessive = possessive.Possessive;
    Words::InterrogativeComponent interrogative;
    if (intent.TryGet(interrogative)) reference.interrogative = interrogative.Interrogative;
    ::Verrin::Intents::NumberComponent number;
    if (intent.TryGet(number)) reference.number = number.Value;
    Words::TargetSpecificityComponent specificity;
    if (intent.TryGet(specificity)) reference.specificity = specificity.TargetSpecificity;
    Words::TargetLabelComponent label;
    if (intent.TryGet(label)) {
        reference.target = label.Label;
        const std::string singular = Singularize(label.Label);
        // The lists are searched by the singular, so if "thing" is listed, "things" is found too.
        // A non-specific word names no label; its plural form survives as isPlural.
        if (Contains(_commonWords.NonSpecificTargets, singular)) {
            reference.target.reset();
            if (singular != label.Label) reference.isPlural = true;
        } else if (Contains(_commonWords.RandomLabels, singular)) {
            reference.target.reset();
            reference.specificity = TargetSpecificity::Random;
        }
    }
    ::Verrin::Entities::Components::ListComponent<Words::TargetSpecifierComponent> specifiers;
    if (intent.TryGetList(specifiers)) {
        for (const Words::TargetSpecifierComponent& specifier : specifiers) {
            const std::string& word = specifier.Specifier;
            // The first size word decides. After it, the rest of the phrase skips these three
            // lists, and a later word from them counts as an ordinary specifier.
            if (!reference.lookingForBigger) {
                if (Contains(_ignoredSpecifiers, word)) continue;
                if (Contains(_bigScaleSpecifiers, word)) {
                    reference.lookingForBigger = true;
                    continue;
                }
                if (Contains(_smallScaleSpecifiers, word)) {
                    reference.lookingForBigger = false;
                    continue;
                }
            }
            if (Contains(_commonWords.RandomSpecifiers, word)) {
                reference.specificity = TargetSpecificity::Random;
            } else {
                if (reference.specifiers == nullptr) reference.specifiers = std::make_shared<std::vector<std::string>>();
                reference.specifiers->push_back(word);
            }
        }
    }
}

// Rates from 0 to 1 how clearly a hand points. The pointer's direction and the direction from head
// to hand both have to lie near the gaze, because the larger angle counts: with a limit of 40
// degrees, angles of 10 and 20 give 1 - 20/40 = 0.5. Outside VR, or with a limit of 0, which would
// divide by zero, the answer is 0.
float VoiceTargetObjectFinder::GetHandPointingFactor(Common::Hand hand, Engine::Vector3 gazeDirection) const {
    if (_userInfo == nullptr || !_userInfo->IsVR() || _maxAngleFromGazeForPointing == 0.0f) return 0.0f;
    const Scene::User::IUserHand* userHand = Gestures::UserDataUtils::GetUserHand(*_userInfo, hand);
    if (userHand == nullptr) return 0.0f;
    const Engine::Vector3 pointerForward = userHand->Pointer().rotation() * Engine::Vector3::forward();
    const float a1 = AngleDegrees(gazeDirection, pointerForward);
    // From the estimated head centre (behind the eyes), turned from the rig's space into the world's.
    const Engine::Vector3 toHand = _userInfo->Transform().rotation() * Gestures::UserDataUtils::GetHeadToHandDirection(*_userInfo, hand);
    const float a2 = AngleDegrees(gazeDirection, toHand);
    return Clamp01(1.0f - std::max(a1, a2) / _maxAngleFromGazeForPointing);
}

// Does the bookkeeping that the many exits of FindEntityInternal share, so a new early return
// there needs none of its own. The resolved event is raised for a null result too.
Entity VoiceTargetObjectFinder::FindEntity(const ::Verrin::Intents::Intent& intent, VoiceEventTargetQueryData& queryData) {
    std::vector<Engine::TypeId> conceptTypes;
    bool shouldClearLastTargets = true;
    ::Verrin::Voice::PrevTargetLabelComponent record;
    Entity result = FindEntityInternal(intent, queryData, conceptTypes, shouldClearLastTargets, record);

    // A null result leaves the context where it was, so a later It still refers to the last entity
    // found.
    if (!result.IsNull()) Singleton::SetAsSingleton(result, VoiceContextEntityComponent{});
    // The old marks have to go before the new ones are set, or the new ones would be removed as
    // well. After a command for another one they are kept, so repeating it moves on to entities
    // not chosen yet.
    if (shouldClearLastTargets) Registry<WasLastTarget>::RemoveAll();
    bool hasNearby = false;
    if (!result.IsNull()) {
        result.TryAdd(WasLastTarget{});
        // Read in place, and again after each mark (whose added event a listener may answer), not copied.
        for (std::size_t i = 0;; ++i) {
            bool listed = false;
            const auto& nearby = result.TryGetByRef<::Verrin::Voice::NearbyMatchingEntities>(listed);
            // Settled on the first pass, before the marks on the further entities are set. It
            // decides below whether the concept entities get a list of their own.
            if (i == 0) hasNearby = listed;
            if (!listed || i >= nearby.Entities.size()) break;
            if (const Entity entity = nearby.Entities[i]; !entity.IsNull()) entity.TryAdd(WasLastTarget{});
        }
        // Every result keeps the record of the command that returned it, an empty one included.
        result.Set(record);
    }
    // Each type is applied to the result of the one before, so their order matters: for types A
    // and B the answer is the B concept of the A concept of the target. The further entities are
    // converted the same way. The context, the marks and the record stay on the underlying
    // entities.
    if (!conceptTypes.empty() && !result.IsNull()) {
        std::vector<Entity> further;
        ::Verrin::Voice::NearbyMatchingEntities listed;
        if (hasNearby && result.TryGet(listed)) further = std::move(listed.Entities);
        for (const Engine::TypeId type : conceptTypes) {
            if (!type) continue;
            const Entity conceptEntity = ::WildWeave::NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(result, type);
            if (hasNearby) {
                for (Entity& entity : further)
                    if (!entity.IsNull()) entity = ::WildWeave::NonGenericAbstractEntityConcepts::GetOrAddConceptEntity(entity, type);
                SetNearby(conceptEntity, further);
            }
            result = conceptEntity;
        }
    }
    ::Verrin::Entities::Events::EntityEvents::Invoke(VoiceTargetResolvedEvent{result, queryData.Target});
    return result;
}

Entity VoiceTargetObjectFinder::FindEntityInternal(const ::Verrin::Intents::Intent& intent, VoiceEventTargetQueryData& queryData,
                                                   std::vector<Engine::TypeId>& conceptTypes, bool& shouldClearLastTargets,
                                                   ::Verrin::Voice::PrevTargetLabelComponent& record) {
    // The outputs are set before the first return, because FindEntity reads them after each exit.
    // conceptTypes is appended to, not cleared, and has to come in empty.
    queryData = VoiceEventTargetQueryData{};
    shouldClearLastTargets = true;
    record = {std::nullopt, NoSpecifiers()};
    Reference ref;
    ParseResponse(intent, ref);
    // This command's own list of specifiers (the shared empty one when it said none).
    const std::shared_ptr<const std::vector<std::string>> ownSpecifiers =
        ref.specifiers != nullptr ? std::shared_ptr<const std::vector<std::string>>(ref.specifiers) : NoSpecifiers();
    ::Verrin::Entities::Components::ListComponent<Words::ConceptTypeComponent> concepts;
    if (intent.TryGetList(concepts))
        for (const Words::ConceptTypeComponent& word : concepts) conceptTypes.push_back(Engine::TypeId(word.TypeReference));
    CheckInRange(ref.demonstrative);
    CheckInRange(ref.interrogative);

    queryData.DesiredSize = !ref.lookingForBigger ? DesiredSize::None : (*ref.lookingForBigger ? DesiredSize::Bigger : DesiredSize::Smaller);
    const bool isFar = IsFar(ref.demonstrative);
    bool isPlural = IsPlural(ref.demonstrative);
    const bool mustBeLooking = IsDeterminer(ref.demonstrative);
    const bool isContextReference = IsContextReference(ref.demonstrative);
    const bool shouldTargetOther = std::ranges::any_of(*ownSpecifiers, [&](const std::string& s) {
        return std::ranges::find(_otherSpecifiers, s) != _otherSpecifiers.end();
    });
    // Still the result of an earlier command: FindEntity moves the context after this method has
    // returned.
    const Entity context = Singleton::GetEntityWith<VoiceContextEntityComponent>();

    if (ref.isPlural) {
        isPlural = *ref.isPlural;
    } else if (ref.target) {
        // Pluralize leaves a plural unchanged, so "foxes" is recognised here, and so is "sheep",
        // whose two forms are the same. Under any demonstrative but The, that word decides the
        // number: "that sheep" stays singular. The label is then reduced to its singular for
        // matching.
        if ((!ref.demonstrative || ref.demonstrative == Demonstrative::The) && EqualsIgnoringCase(*ref.target, Pluralize(*ref.target))) isPlural = true;
        ref.target = Singularize(*ref.target);
    }

    // Gaze and pointing.
    Common::RayData gazeRay;
    Engine::Vector3 headPos;
    // Stays None when the camera stands in for the head, so that ray later counts as inaccurate.
    Input::GazeRayTrackingLevel trackingLevel = Input::GazeRayTrackingLevel::None;
    const Scene::User::IUserHand* leftHand = nullptr;
    const Scene::User::IUserHand* rightHand = nullptr;
    if (_userInfo != nullptr && _userInfo->IsLoaded() && _userInfo->Head() != nullptr) {
        // A head without gaze input looks along its own forward axis.
        if (!_userInfo->Head()->TryGetGazeRay(gazeRay, trackingLevel))
            gazeRay = Common::RayData(_userInfo->Head()->Transform().position(),
                                      _userInfo->Head()->Transform().rotation() * Engine::Vector3::forward());
        headPos = _userInfo->Head()->Transform().position();
        leftHand = _userInfo->LeftHand();
        rightHand = _userInfo->RightHand();
    } else if (Engine::Camera* camera = Engine::Camera::main()) {
        gazeRay = Common::RayData(camera->transform().position(), camera->transform().forward());
        headPos = camera->transform().position();
    }
    const Engine::Vector3 gazeDirection = gazeRay.Direction;
    const float leftFactor = GetHandPointingFactor(Common::Hand::Left, gazeDirection);
    const float rightFactor = GetHandPointingFactor(Common::Hand::Right, gazeDirection);
    const Scene::User::IUserHand* pointingHand = leftFactor > rightFactor ? leftHand : rightHand;
    // pointingHand is dereferenced below when this is true, so the null test belongs here. With
    // equal factors the right hand is taken.
    const bool isPointing = std::max(leftFactor, rightFactor) > 0.01f && pointingHand != nullptr;

    // Shortcuts.
    if (conceptTypes.empty() && !shouldTargetOther && !ref.target && ref.specificity == TargetSpecificity::Specific) {
        if (!ref.demonstrative) return Entity::Null;
        if (isContextReference && !context.IsNull()) {
            // It or Them with a number draws that many at random from the last group, which is the
            // context and its further entities. A number of 2.5 is rounded up to 3: one target and
            // two further entities.
            if (ref.number) {
                const auto n = static_cast<int64_t>(std::ceil(*ref.number));
                if (n <= 0) return Entity::Null;
                std::vector<Entity> group{context};
                bool listed = false;
                const auto& nearby = context.TryGetByRef<::Verrin::Voice::NearbyMatchingEntities>(listed);
                if (listed) group.insert(group.end(), nearby.Entities.begin(), nearby.Entities.end());
                // The group has been copied by now; nearby refers into the component removed here
                // and must not be read afterwards.
                RemoveNearby(context);
                // Swaps each position with itself or a later one, so the leading entries are a
                // random draw without repeats.
                for (std::size_t i = 0; i + 1 < group.size(); ++i)
                    std::swap(group[i], group[static_cast<std::size_t>(Engine::Random::Range(static_cast<int32_t>(i), static_cast<int32_t>(group.size())))]);
                const Entity target = group.front();
                std::vector<Entity> further;
                for (std::size_t i = 1; i < group.size() && static_cast<int64_t>(further.size()) < n - 1; ++i) further.push_back(group[i]);
                SetNearby(target, further);
                return target;
            }
            // While a hand points, the word is taken to mean what it points at, and the search
            // below decides.
            if (!isPointing) return context;
        }
    } else if (!conceptTypes.empty() && !ref.target) {
        // A concept without an owner belongs to World. An old list has to go, or FindEntity would
        // take its entries for results of this command.
        if (!ref.demonstrative && !ref.possessive) {
            Entity::World.Remove<::Verrin::Voice::NearbyMatchingEntities>();
            return Entity::World;
        }
        if (ref.demonstrative == Demonstrative::The && !ref.possessive) return context.IsNull() ? Entity::World : context;
        // The possessive says whose concept is meant. His and Her are turned into Him and Her and
        // go on to the search, which then accepts beings only.
        if (!ref.demonstrative) {
            switch (*ref.possessive) {
            case Possessive::Its:
            case Possessive::Their: return context;
            case Possessive::My: return _userEntities ? _userEntities->User : Entity::Null;
            case Possessive::Your: return Entity::Null;
            case Possessive::His: ref.demonstrative = Demonstrative::Him; break;
            case Possessive::Her: ref.demonstrative = Demonstrative::Her; break;
            }
        }
    }

    // The further entities of the last group end here. The exits above that return the context
    // come earlier on purpose of keeping them, so Them still covers the whole group.
    RemoveNearby(context);

    Common::RayData pointingRay = gazeRay;
    bool isPointerAccurate = trackingLevel == Input::GazeRayTrackingLevel::Full;
    if (isPointing) {
        const Engine::Vector3 forward = pointingHand->Pointer().rotation() * Engine::Vector3::forward();
        // Scaled to length 1, because GetPointingDistance multiplies the direction by 100 to get
        // its reach. A vector too short to scale becomes zero.
        pointingRay = Common::RayData(pointingHand->Pointer().position(),
                                      forward.magnitude() > 1e-5f ? forward * (1.0f / forward.magnitude()) : Engine::Vector3{});
        isPointerAccurate = true;
    }

    std::shared_ptr<const std::vector<std::string>> specifiers = ownSpecifiers;
    record = {ref.target, ownSpecifiers};
    // A plain command is remembered; one that asks for another is not, so several of those in a
    // row refer to the same plain command. If a command for a red ball is followed by one that
    // says no more than "other", the label, the specifiers and the ray come from the first.
    if (!shouldTargetOther) {
        _lastTarget = ref.target;
        _lastTargetSpecifiers = ownSpecifiers;
        _lastPointingRay = pointingRay;
    } else {
        if (!ref.target) {
            ref.target = _lastTarget;
            specifiers = _lastTargetSpecifiers != nullptr ? _lastTargetSpecifiers : NoSpecifiers();
            // Copied before the word is added, because the remembered list is shared with the
            // record of an earlier result and must not change.
            auto marked = std::make_shared<std::vector<std::string>>(*specifiers);
            marked->push_back("other");
            record = {_lastTarget, std::move(marked)};
        }
        pointingRay = _lastPointingRay;
        shouldClearLastTargets = false;
    }

    // A word that singles something out overrules Random and All.
    if (ref.specificity != TargetSpecificity::Specific && (IsDeterminer(ref.demonstrative) || isContextReference))
        ref.specificity = TargetSpecificity::Specific;

    // The int32_t maximum held in 64 bits, so the arithmetic on counts has room. count is the
    // number of entities wanted, extra the number beside the target: 3 gives 3 and 2.
    constexpr int64_t NoLimit = std::numeric_limits<int32_t>::max();
    int64_t count = NoLimit;
    int64_t extra = NoLimit;
    if (isPlural && ref.number) {
        count = static_cast<int64_t>(std::ceil(*ref.number));
        extra = count - 1;
    }
    // A plural without a pointing word means all of them, or a random draw when a number limits
    // it: "the balls" becomes All, "3 balls" and "a ball" become Random. These and Those stay
    // Specific and gather their group around one target.
    if (ref.specificity == TargetSpecificity::Specific) {
        if (isPlural && (!ref.demonstrative || ref.demonstrative == Demonstrative::The))
            ref.specificity = ref.number ? TargetSpecificity::Random : TargetSpecificity::All;
        else if (ref.demonstrative == Demonstrative::A)
            ref.specificity = TargetSpecificity::Random;
    }
    queryData.TargetSpecificity = ref.specificity;

    // A missing hand counts as being at the head, so it adds no distance of its own to the
    // scoring.
    Engine::Vector3 leftHandPos = headPos;
    Engine::Vector3 rightHandPos = headPos;
    if (leftHand != nullptr) leftHandPos = leftHand->Transform().position();
    if (rightHand != nullptr) rightHandPos = rightHand->Transform().position();

    if (ref.target && Contains(_userLabels, *ref.target)) return _userEntities ? _userEntities->User : Entity::Null;
    // A far word without My does not mean the user's own hand and goes on to the search. The hand
    // nearer to the head is taken, the right one on a tie; a plural adds the other hand as the
    // further entity, unless the number asked for is 1.
    if (ref.target && Contains(_userHandLabels, *ref.target) && (ref.possessive == Possessive::My || !isFar) && _userEntities) {
        const bool leftNearer = Engine::Vector3::Distance(leftHandPos, headPos) < Engine::Vector3::Distance(rightHandPos, headPos);
        const Entity hand = leftNearer ? _userEntities->LeftHand : _userEntities->RightHand;
        const Entity other = leftNearer ? _userEntities->RightHand : _userEntities->LeftHand;
        if (isPlural && extra != 0 && !hand.IsNull()) SetNearby(hand, std::span<const Entity>(&other, 1));
        else RemoveNearby(hand);
        return hand;
    }

    SearchState state;
    state.shouldTargetAll = ref.specificity == TargetSpecificity::All;
    queryData.TargetingType = state.shouldTargetAll ? TargetingType::None
                              : isPointing          ? TargetingType::PointingAt
                              : ref.specificity == TargetSpecificity::Random ? TargetingType::None
                                                                             : TargetingType::Gaze;
    queryData.Target = ref.target;
    queryData.Plural = isPlural;
    queryData.TargetSpecifiers = specifiers;
    state.isAboutBeing = IsAboutBeing(ref.demonstrative) || ref.interrogative == Words::Interrogative::Who;

    if (Engine::Log::Enabled()) {
        Engine::Log::Info("IsPointing: " + std::string(isPointing ? "True" : "False"), this);
        Engine::Log::Info("Targeting type: " + Words::ToString(ref.specificity), this);
        Engine::Log::Info("Looking for " + std::string(isPlural ? "entities" : "entity") + " " + (isFar ? "far" : "nearby") +
                              " that matches " + ref.target.value_or("") + " " + (ref.target ? "specifically" : "non specifically"),
                          this);
    }

    state.target = ref.target;
    state.specifiedTarget = ref.target.has_value();
    // Plain pointers to locals of this method, which have to outlive the state; the shared_ptr
    // above keeps the specifiers alive until the return.
    state.targetSpecifiers = specifiers.get();
    state.conceptTypes = &conceptTypes;
    state.targetSpecificity = ref.specificity;
    state.shouldTargetOther = shouldTargetOther;
    state.mustBeLookingPointingAtTarget = mustBeLooking;
    state.isPointing = isPointing;
    state.isPointerAccurate = isPointerAccurate;
    state.lookingForBigger = ref.lookingForBigger;
    state.gazeRay = gazeRay;
    state.pointingRay = pointingRay;
    state.headPos = headPos;
    state.leftHandPos = leftHandPos;
    state.rightHandPos = rightHandPos;
    state.targetDistance = isFar ? _farDistance : _nearDistance;
    state.grabbedMultiplier = isFar ? _grabbedMultiplierWhenFar : _grabbedMultiplierWhenNear;
    // The further-entities list of this command: the kept buffer, handed back when the command ends.
    _nearbyScratch.clear();
    state.nearbyMatchingEntities.swap(_nearbyScratch);
    state.nearbyMatchingEntities.reserve(4);
    // Declared after the state and so destroyed before it, which lets the swap run while the list
    // still exists. It covers each return below and an exception as well.
    struct GiveBack {
        std::vector<Entity>& list;
        std::vector<Entity>& scratch;
        ~GiveBack() { list.swap(scratch); }
    } giveBack{state.nearbyMatchingEntities, _nearbyScratch};
    _nearbySimilarEntities.clear();
    FindBestEntity(state);

    // A command without a label meets _minValidScore with one full label score added. All is
    // exempt from that limit, since World can be the answer without having been scored.
    if (!ref.target) state.bestScore += _matchingLabelScore;
    if (state.bestEntity.IsNull() || (ref.specificity != TargetSpecificity::All && state.bestScore < _minValidScore)) return Entity::Null;
    const Entity target = state.bestEntity;
    // Replaces gaze or pointing whenever the target turns out to be held, whichever way it was
    // found.
    if (target.Has<::Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) queryData.TargetingType = TargetingType::Holding;

    switch (ref.specificity) {
    case TargetSpecificity::Random: {
        if (!isPlural) return target;
        auto& candidates = state.nearbyMatchingEntities;
        const auto size = static_cast<int64_t>(candidates.size());
        int64_t n = ref.number ? count : Engine::Random::Range(1, static_cast<int32_t>(std::max<int64_t>(size, 1)));
        n = std::min(n, size);
        // Nothing to draw: the drawn target stands alone.
        if (n <= 0) {
            RemoveNearby(target);
            return target;
        }
        // Shuffles as many candidates to the front as are wanted. For 3 with at least 3 in the
        // list, the third is returned and the first two become its further entities.
        for (int64_t i = 0; i < n; ++i)
            std::swap(candidates[static_cast<std::size_t>(i)],
                      candidates[static_cast<std::size_t>(Engine::Random::Range(static_cast<int32_t>(i), static_cast<int32_t>(size)))]);
        const Entity chosen = candidates[static_cast<std::size_t>(n - 1)];
        SetNearby(chosen, std::span<const Entity>(candidates).first(static_cast<std::size_t>(n - 1)));
        return chosen;
    }
    case TargetSpecificity::All:
        if (!state.nearbyMatchingEntities.empty()) SetNearby(target, state.nearbyMatchingEntities);
        return target;
    case TargetSpecificity::Specific: break;
    }
    if (!isPlural || (ref.number && *ref.number <= 1.0)) return target;
    if (extra <= 0) return target;

    // Asked before each addition, so the list does not grow past extra. Without a number the limit
    // is NoLimit, which amounts to none.
    auto full = [&] { return static_cast<int64_t>(state.nearbyMatchingEntities.size()) >= extra; };
    bool added = false;
    // When the target is held, the other held things come first, and the label match alone decides
    // about them, without the similarity ranking.
    if (target.Has<::Verrin::Entities::Components::Interaction::IsGrabbedComponent>()) {
        for (const Entity held : Registry<::Verrin::Entities::Components::Interaction::IsGrabbedComponent>::GetEntities()) {
            if (full()) break;
            added |= CheckNearbyEntity(held, true, state);
        }
    }
    Engine::Vector3 centre;
    // The surroundings are searched when the held things gave no group, or when a number was
    // spoken that they may not have filled.
    if ((ref.number || !added) && target.TryGetCenterOfMass(centre)) {
        const float t = Clamp01(Engine::Vector3::Distance(centre, headPos) / _maxDistance);
        // The radius grows with the target's distance from the head: with a range of 1 to 3 and a
        // target at half of _maxDistance it is 2.
        const float radius = _multipleObjectsSphereRadius.min + (_multipleObjectsSphereRadius.max - _multipleObjectsSphereRadius.min) * t;
        auto inside = ::Verrin::Entities::Query::GetEntities::InsideSphere(centre, radius, Engine::QueryTriggerInteraction::Ignore);
        for (const Entity entity : inside) {
            if (full()) break;
            CheckNearbyEntity(entity, false, state);
        }
        inside.Dispose();
    }
    if (!ref.target && !_nearbySimilarEntities.empty()) {
        // The bar is the best similarity found, but at most 0.75. Similarities of 0.5, 0.5 and 0.3
        // let the first two in; 1.2, 0.8 and 0.6 do the same.
        const float threshold = std::min(_nearbySimilarEntities.front().second, 0.75f);
        for (const auto& [entity, similarity] : _nearbySimilarEntities) {
            if (full() || similarity < threshold) break;
            state.nearbyMatchingEntities.push_back(entity);
        }
        _nearbySimilarEntities.clear();
    }
    // With nothing gathered, a list left on the target by an earlier command has to go, or
    // FindEntity would mark its entries as targets of this one.
    if (!state.nearbyMatchingEntities.empty()) SetNearby(target, state.nearbyMatchingEntities);
    else RemoveNearby(target);
    return target;
}

} // namespace Verrin::WildWeave::Voice
