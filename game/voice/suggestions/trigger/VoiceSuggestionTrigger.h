#pragma once
// Decides when a voice suggestion shows, for which entity and for how long. While the user carries an
// enabled ShowVoiceSuggestionsComponent and the game is not paused, one trigger step runs each time a
// cooldown drawn from _suggestionCooldown runs out (every frame while nothing is shown): it adds a
// suggestion while fewer than _maxSuggestionCount are shown and none waits to go, else takes one
// expired suggestion off the despawn queue (with the removal sound), else asks the text picked for word
// changes to change a word. A suggestion raises its entity's EntityVoiceSuggestionComponent by one for
// a duration drawn from _suggestionDuration; the generator and the floating texts follow the counter.
//
// The target is drawn by _targetChances: the object in the gaze cone (weight 0 while there is none),
// the user or the world. An object suggestion is dropped at once and silently when its object's centre
// of mass is further than _maxDistance + 1 from the head or more than _maxAngle degrees off the head's
// forward direction; user and world suggestions never are. An entity destroyed while it shows one loses
// it with the sound. The gaze object carries HighlightTimer while it has suggestions and is outlined
// (HighlightComponent) in _highlightColor, fading as the timer runs down; both go with its last
// suggestion.
//
// Countdowns: the suggestions' durations in game time, the cooldowns and the highlight in unscaled
// time; both stand still while paused. Disabling removes every shown suggestion with the sound.
// Injected: IUserInfo (the head and the rig's position) and UserEntity. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Color.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/user/UserEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/common/math/Range.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/VerrinPhysics.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Voice {

class VoiceSuggestionTrigger : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    enum class SuggestionTarget : int32_t { Gaze = 0, User = 1, World = 2 };

    struct ActiveSuggestion {
        ::Verrin::Entities::Entity Entity;
        float TimeRemaining = 0.0f;
        friend bool operator==(const ActiveSuggestion&, const ActiveSuggestion&) = default;
    };

    // On the gaze object while it is outlined: seconds of outline left.
    struct HighlightTimer {
        float Time = 0.0f;
    };

    // Below this release difference the gaze object already chosen stays chosen.
    static constexpr float GazeReleaseDifference = 0.05f;

    VoiceSuggestionTrigger();
    ~VoiceSuggestionTrigger() override;
    static void CopyFields(const VoiceSuggestionTrigger& from, VoiceSuggestionTrigger& to);

    void InjectMembers(Engine::DI::Injector& in) override {
        in.Optional(_userInfo);
        in(_userEntity);
    }
    void SetServices(std::shared_ptr<::Verrin::Scene::User::IUserInfo> userInfo, ::Verrin::WildWeave::Entities::UserEntity userEntity) {
        _userInfo = std::move(userInfo);
        _userEntity = userEntity;
    }

    // In order of adding.
    const std::vector<ActiveSuggestion>& ActiveSuggestions() const noexcept { return _activeSuggestions; }
    std::size_t QueuedForRemoval() const noexcept { return _suggestionDespawnQueue.size(); }
    ::Verrin::Entities::Entity GazeEntity() const noexcept { return _gazeEntity; }
    ::Verrin::Entities::Entity SelectedForWordChanges() const noexcept { return _randomlySelectedSuggestion; }
    bool IsShowing() const noexcept { return _isEnabled; }

    // Editor data.
    float _maxDistance = 10.0f;
    float _coneAngle = 30.0f;
    float _maxAngle = 70.0f;
    int32_t _maxSuggestionCount = 3;
    ::Verrin::Common::Range _suggestionDuration{5.0f, 6.0f};
    ::Verrin::Common::Range _suggestionCooldown{0.5f, 2.0f};
    ::Verrin::Common::Range _refreshCooldownRange{2.0f, 3.0f};
    ::Verrin::Common::Range _selectRandomSuggestionForRefresh{4.0f, 5.0f};
    std::vector<::Verrin::Common::WeightedItem<SuggestionTarget>> _targetChances;
    Engine::Color _highlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _fadeInDuration = 0.0f;
    float _fadeOutDuration = 0.0f;
    Engine::Handle<::Verrin::Audio::AudioAsset> _suggestionAddedAudio;
    Engine::Handle<::Verrin::Audio::AudioAsset> _suggestionRemovedAudio;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void RecomputeGazeEntity();
    bool IsValidGazeCandidate(::Verrin::Common::VerrinPhysics::ConeHit<::Verrin::Common::PhysicsBody> hit, ::Verrin::Entities::Entity& entity);
    void RefreshHighlights();
    void OnCooldownReset();
    void AddSuggestion();
    void RemoveSuggestion(ActiveSuggestion suggestion, bool playSound);
    void SelectRandomSuggestion();
    void PlayAt(::Verrin::Audio::AudioAsset* audio, ::Verrin::Entities::Entity entity) const;
    // Whether the object is too far or too far aside for its suggestion to stay.
    bool IsOutOfView(::Verrin::Entities::Entity entity) const;

    std::shared_ptr<::Verrin::Scene::User::IUserInfo> _userInfo;
    ::Verrin::WildWeave::Entities::UserEntity _userEntity;

    ::Verrin::Entities::Entity _gazeEntity;
    ::Verrin::Entities::Entity _randomlySelectedSuggestion;
    float _cooldown = 0.0f;
    float _refreshCooldown = 0.0f;
    float _randomSuggestionCooldown = 0.0f;
    bool _isEnabled = false;
    std::vector<ActiveSuggestion> _activeSuggestions;
    std::deque<ActiveSuggestion> _suggestionDespawnQueue;
};

} // namespace Verrin::WildWeave::Voice
