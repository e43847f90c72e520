#pragma once
// The skull names the thing it is asked about: the comment authored for that object, said as a line of
// the skull (a sound entity spoken by the skull's entity, so the skull's voice gates apply).
//
// Comments. _uniqueObjectComments are keyed by an object's identifier (IdentifierComponent::ID);
// _objectComments by "specifier ... label": the name is split at every single space (empty pieces
// kept), the last piece is the label and the ones before it the specifiers the object must carry. Both
// maps are built once, on Awake; a later entry of the same key (the same label, whatever its
// specifiers) replaces an earlier one.
//
// Choosing (GetBestClip): the unique comment of the object's identifier; else the comment of the first
// of its labels (in order) that has one and whose specifiers all appear among the object's specifiers
// (compared exactly); else _fallbackComment. An object without identifier and labels, or the null
// entity, gets the fallback.
//
// Counting (PlayBestClip): every use of a comment other than the fallback steps the skull entity's
// RepeatedSentenceComponent keyed by that comment's asset; from the _countUntilRepeat-th use on the skull
// says _fallbackRepeatQuestion instead, from the _countUntilIgnore-th use on nothing. The fallback is
// never counted. The counts live as long as the skull's entity.
//
// BaseBonewickObjectIdentifyHandler<TVoiceEvent> answers TVoiceEvent while enabled (on any entity,
// After band, order 0): it raises SuccessfulVoiceEvent and answers about the event's target. It does
// not consume the question.
//
// The skull's entity is the one of the component's object (found on Awake; without one it is logged
// and nothing is said). Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

struct ObjectComment {
    std::string Name;
    Engine::Handle<Verrin::Audio::AudioAsset> AudioClip;
};

// The comments, the choice and the counting, shared by every question's handler.
class BonewickObjectComments : public Engine::SceneComponent {
public:
    static constexpr int32_t DefaultCountUntilRepeat = 2;
    static constexpr int32_t DefaultCountUntilIgnore = 4;

    static void CopyFields(const BonewickObjectComments& from, BonewickObjectComments& to);

    // The comment for the target (see the header); null only when the fallback is unset.
    Verrin::Audio::AudioAsset* GetBestClip(Verrin::Entities::Entity target) const;
    // Chooses, counts and says the answer about the target.
    void PlayBestClip(Verrin::Entities::Entity target);

    Verrin::Entities::Entity entity() const noexcept { return _entity; }

    // Editor data.
    std::vector<ObjectComment> _uniqueObjectComments;
    std::vector<ObjectComment> _objectComments;
    Engine::Handle<Verrin::Audio::AudioAsset> _fallbackComment;
    Engine::Handle<Verrin::Audio::AudioAsset> _fallbackRepeatQuestion;
    int32_t _countUntilRepeat = DefaultCountUntilRepeat;
    int32_t _countUntilIgnore = DefaultCountUntilIgnore;

protected:
    BonewickObjectComments() = default;
    BonewickObjectComments(const BonewickObjectComments& other);

    void Awake() override;

private:
    struct KindComment {
        std::vector<std::string> specifiers;
        Engine::Handle<Verrin::Audio::AudioAsset> clip;
    };

    void BuildMaps();

    std::unordered_map<std::string, Engine::Handle<Verrin::Audio::AudioAsset>> _uniqueObjectCommentsMap;
    std::unordered_map<std::string, KindComment> _objectCommentsMap;
    Verrin::Entities::Entity _entity;
};

template <class TVoiceEvent>
class BaseBonewickObjectIdentifyHandler : public BonewickObjectComments {
public:
    static constexpr int32_t Order = 0;

    ~BaseBonewickObjectIdentifyHandler() override { StopListening(); }

protected:
    BaseBonewickObjectIdentifyHandler() = default;
    BaseBonewickObjectIdentifyHandler(const BaseBonewickObjectIdentifyHandler& other) : BonewickObjectComments(other) {}

    void OnEnable() override {
        if (_listening) return;
        _listening = true;
        Verrin::Entities::Events::EntityEvents::SubscribeTo<&BaseBonewickObjectIdentifyHandler::OnQuestion>(this, Order);
    }
    void OnDisable() override { StopListening(); }

private:
    void StopListening() {
        if (!_listening) return;
        _listening = false;
        Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<&BaseBonewickObjectIdentifyHandler::OnQuestion>(this);
    }
    void OnQuestion(TVoiceEvent& question, Verrin::Entities::Entity target, Verrin::Entities::Entity) {
        Verrin::WildWeave::Voice::SuccessfulVoiceEventExtensions::Successful(question);
        PlayBestClip(target);
    }

    bool _listening = false;
};

} // namespace WildWeave
