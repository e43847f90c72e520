#pragma once
// Decides which entity a classified voice command means, and which further entities a plural,
// all-things or random command addresses.
//
// FindEntity reads the command's reference words (demonstrative, possessive, interrogative, number,
// concept types, specificity, label and specifiers), settles what needs no search (the player by a
// user label, a hand by a hand label, "it"/"them" by the context entity, concept words by the context
// or world entity), else scores the labelled entities (one registry walk; the held and reach-highlighted
// ones first in a Specific search) from label match, pointing or gaze, distance, size words and held
// objects. Further entities ride on the target as NearbyMatchingEntities (set as singleton). Between
// commands it keeps: VoiceContextEntityComponent on the last result, WasLastTarget on everything the
// last command addressed, PrevTargetLabelComponent on each result (the words of the command that last
// returned it; none when that command settled before reading them, as "it" does), and the last label,
// specifiers and pointing ray (for "the other one"). A command's specifiers are one list, shared by its
// record, the query data and the memory, never changed after the command. A concept word swaps each
// result for its concept entity. A hand points by the angles of its pointer and of the direction from
// the estimated head centre to it from the gaze.
//
// The null entity means nothing found. A demonstrative or interrogative outside its enumeration throws
// ArgumentOutOfRangeException. Every FindEntity raises VoiceTargetResolvedEvent untargeted with its
// result. Without a loaded IUserInfo the main camera's view stands in for the gaze, and a head without
// gaze input looks along its forward axis; without UserEntities there is no player, no hands and no held
// objects. Diagnostics are built only while the log is on. Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/dispatch/VoiceEventTargetQueryData.h"
#include "packages/common/math/Range.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/intents/Intent.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/voice/PrevTargetLabelComponent.h"

namespace Verrin::WildWeave::Voice {

// Word lists for any thing: words that name no particular thing, words that ask for any one thing, and
// specifiers that ask for a random variant. Compared ignoring case.
struct CommonWords {
    std::vector<std::string> NonSpecificTargets;
    std::vector<std::string> RandomLabels;
    std::vector<std::string> RandomSpecifiers;
};

// Tag: held by one entity at a time, the one the voice exchange is about.
struct VoiceContextEntityComponent {};

// Raised untargeted after every FindEntity: what the command resolved to (the null entity for nothing)
// and the label it named.
struct VoiceTargetResolvedEvent {
    ::Verrin::Entities::Entity Target;
    std::optional<std::string> Label;
};

class VoiceTargetObjectFinder : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // Tag on every entity the previous command addressed, until a command clears the marks.
    struct WasLastTarget {};

    // The state of one search: inputs filled by FindEntity, results written by the search.
    struct SearchState {
        std::optional<std::string> target;
        bool specifiedTarget = false;
        const std::vector<std::string>* targetSpecifiers = nullptr;
        const std::vector<Engine::TypeId>* conceptTypes = nullptr;
        Intents::TargetSpecificity targetSpecificity = Intents::TargetSpecificity::Specific;
        bool shouldTargetOther = false;
        bool shouldTargetAll = false;
        bool mustBeLookingPointingAtTarget = false;
        bool isPointing = false;
        bool isPointerAccurate = false;
        bool isAboutBeing = false;
        std::optional<bool> lookingForBigger;
        // The head's gaze ray, and the ray used for pointing (the pointing hand's pointer, or the gaze).
        Common::RayData gazeRay;
        Common::RayData pointingRay;
        Engine::Vector3 headPos, leftHandPos, rightHandPos;
        float targetDistance = 1.0f;
        float grabbedMultiplier = 1.0f;

        ::Verrin::Entities::Entity bestEntity;
        float bestScore = 0.0f;
        float bestEntityLabelMatch = 0.0f;
        float bestGazeScore = 0.0f;
        std::optional<float> bestEntityScale;
        std::vector<::Verrin::Entities::Entity> nearbyMatchingEntities;

        bool HasConceptTypes() const noexcept { return conceptTypes != nullptr && !conceptTypes->empty(); }
    };

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(_userInfo);
        in.Optional(_userEntities);
    }
    void SetServices(std::shared_ptr<Scene::User::IUserInfo> userInfo,
                     std::shared_ptr<::Verrin::Entities::UserEntities> userEntities = nullptr) {
        _userInfo = std::move(userInfo);
        _userEntities = std::move(userEntities);
    }

    // Word settings (registered with the grammar at creation).
    CommonWords _commonWords;
    std::vector<std::string> _userLabels;
    std::vector<std::string> _userHandLabels;
    std::vector<std::string> _bigScaleSpecifiers;
    std::vector<std::string> _smallScaleSpecifiers;
    std::vector<std::string> _otherSpecifiers;
    std::vector<std::string> _ignoredSpecifiers;
    // Distances and pointing.
    float _nearDistance = 1.0f;
    float _farDistance = 6.0f;
    float _maxDistance = 10.0f;
    float _maxAngleFromGazeForPointing = 55.0f;
    Common::Range _multipleObjectsSphereRadius{0.3f, 2.0f};
    float _grabbedMultiplierWhenNear = 2.5f;
    float _grabbedMultiplierWhenFar = 1.0f;
    // Scoring.
    float _minValidScore = 0.0f;
    float _minScoreToAutoChoose = 0.0f;
    float _gazePointingMaxAngle = 80.0f;
    float _matchingLabelScore = 1.4f;
    float _pointingMaxScore = 0.6f;
    float _gazeMaxScore = 0.5f;
    float _distanceMaxScore = 0.4f;
    float _scaleSpecifierScore = 0.75f;
    float _radiusWhenTargetingEverything = 15.0f;
    float _reachHighlightedScoreMultiplier = 1.3f;

    ::Verrin::Entities::Entity FindEntity(const ::Verrin::Intents::Intent& intent, VoiceEventTargetQueryData& queryData);

    // The search (also used alone by tests and benchmarks).
    void FindBestEntity(SearchState& state);
    bool CheckNearbyEntity(::Verrin::Entities::Entity entity, bool alwaysAdd, SearchState& state);
    float CalculateScore(::Verrin::Entities::Entity entity, float& labelMatch, float& gazeScore, std::optional<float>& scale,
                         bool forceUseHeadGaze, const SearchState& state) const;

    static float GetLabelMatchScore(::Verrin::Entities::Entity entity, const std::optional<std::string>& targetLabel,
                                    const std::vector<std::string>& specifiers);
    static float GetLabelsSimilarityScore(::Verrin::Entities::Entity a, ::Verrin::Entities::Entity b);
    static float GetPointingDistance(Engine::Vector3 origin, Engine::Vector3 direction, Engine::Vector3 point);
    static ::Verrin::Entities::Entity GetGrabbedEntity(::Verrin::Entities::Entity hand);

    // English noun inflection of the label words: "ball" <-> "balls", "sheep" both ways.
    static std::string Pluralize(const std::string& word);
    static std::string Singularize(const std::string& word);

protected:
    void Awake() override;

private:
    struct Reference;
    ::Verrin::Entities::Entity FindEntityInternal(const ::Verrin::Intents::Intent& intent, VoiceEventTargetQueryData& queryData,
                                                  std::vector<Engine::TypeId>& conceptTypes, bool& shouldClearLastTargets,
                                                  ::Verrin::Voice::PrevTargetLabelComponent& record);
    void ParseResponse(const ::Verrin::Intents::Intent& intent, Reference& reference) const;
    // 0 outside virtual reality; else how well the hand's pointer and the direction from the estimated head
    // centre to the hand follow the gaze, 1 along it, 0 at _maxAngleFromGazeForPointing.
    float GetHandPointingFactor(Common::Hand hand, Engine::Vector3 gazeDirection) const;
    bool Evaluate(::Verrin::Entities::Entity entity, float multiplier, bool forceUseHeadGaze, SearchState& state) const;
    float EvaluateScore(::Verrin::Entities::Entity entity, float& gazeScore, float multiplier, bool forceUseHeadGaze,
                        SearchState& state) const;

    std::shared_ptr<Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<::Verrin::Entities::UserEntities> _userEntities;
    std::optional<std::string> _lastTarget;
    std::shared_ptr<const std::vector<std::string>> _lastTargetSpecifiers;
    Common::RayData _lastPointingRay;
    // Candidates of a plural command without a label, by descending similarity (_similarityComparer).
    using SimilarEntity = std::pair<::Verrin::Entities::Entity, float>;
    struct SimilarityComparer {
        // Reversed: the higher similarity sorts first.
        bool operator()(const SimilarEntity& a, const SimilarEntity& b) const noexcept { return a.second > b.second; }
    };
    static constexpr SimilarityComparer _similarityComparer{};
    std::vector<SimilarEntity> _nearbySimilarEntities;
    // The search's further-entities list, kept for its capacity between commands (frame-local use: a list
    // set on a target is a copy of it).
    std::vector<::Verrin::Entities::Entity> _nearbyScratch;
};

} // namespace Verrin::WildWeave::Voice
