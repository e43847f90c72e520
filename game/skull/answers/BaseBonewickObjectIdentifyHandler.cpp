/*
 * Picks the skull's spoken comment for an object and limits how often it is repeated. Awake finds
 * the skull's entity and turns the authored lists into two lookup maps; PlayBestClip then asks
 * GetBestClip for a clip, counts its use on that entity and hands the result to SayAsLineOf. The
 * maps do not follow later changes to the lists, so the lists have to be filled before Awake.
 */
#include "game/skull/answers/BaseBonewickObjectIdentifyHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/answers/SpokenAnswer.h"
#include "game/tower/RepeatedSentenceComponent.h"
#include "packages/entities/components/CounterComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/IdentifierComponent.h"
#include "packages/voice/LabelsComponent.h"

namespace WildWeave {

// Copies only the authored fields; the maps and the entity stay unset until the copy's own Awake.
BonewickObjectComments::BonewickObjectComments(const BonewickObjectComments& other) : Engine::SceneComponent(other) {
    CopyFields(other, *this);
}

void BonewickObjectComments::CopyFields(const BonewickObjectComments& from, BonewickObjectComments& to) {
    to._uniqueObjectComments = from._uniqueObjectComments;
    to._objectComments = from._objectComments;
    to._fallbackComment = from._fallbackComment;
    to._fallbackRepeatQuestion = from._fallbackRepeatQuestion;
    to._countUntilRepeat = from._countUntilRepeat;
    to._countUntilIgnore = from._countUntilIgnore;
}

void BonewickObjectComments::Awake() {
    if (!Verrin::Entities::TryGetEntity(sceneObject(), _entity) || _entity.IsNull())
        Engine::Log::Error("The object comments on '" + sceneObject().name() + "' have no entity proxy on their object; the skull will not answer.",
                           this);
    BuildMaps();
}

void BonewickObjectComments::BuildMaps() {
    _uniqueObjectCommentsMap.clear();
    _objectCommentsMap.clear();
    for (const ObjectComment& comment : _uniqueObjectComments) _uniqueObjectCommentsMap[comment.Name] = comment.AudioClip;
    for (const ObjectComment& comment : _objectComments) {
        // The name "old glass bottle" gives the label "bottle" with the specifiers "old" and
        // "glass". A name without a space is a label with no specifiers, and an empty name still
        // yields one empty piece, so back() below has an element.
        std::vector<std::string> pieces;
        std::size_t start = 0;
        for (;;) {
            const std::size_t space = comment.Name.find(' ', start);
            pieces.push_back(comment.Name.substr(start, space == std::string::npos ? std::string::npos : space - start));
            if (space == std::string::npos) break;
            start = space + 1;
        }
        std::string label = std::move(pieces.back());
        pieces.pop_back();
        _objectCommentsMap[label] = KindComment{std::move(pieces), comment.AudioClip};
    }
}

Verrin::Audio::AudioAsset* BonewickObjectComments::GetBestClip(Verrin::Entities::Entity target) const {
    if (!target.IsNull()) {
        Verrin::Voice::IdentifierComponent identifier;
        if (target.TryGet(identifier))
            if (const auto unique = _uniqueObjectCommentsMap.find(identifier.ID); unique != _uniqueObjectCommentsMap.end())
                return unique->second.Get();
        Verrin::Voice::LabelsComponent words;
        if (target.TryGet(words))
            for (const auto& label : words.Labels) {
                const auto kind = _objectCommentsMap.find(label._item);
                if (kind == _objectCommentsMap.end()) continue;
                // With no specifiers all_of is true, so a bare label matches whatever specifiers
                // the object has. When a specifier is absent, the loop goes on to the object's
                // next label.
                const bool described = std::all_of(kind->second.specifiers.begin(), kind->second.specifiers.end(), [&](const std::string& wanted) {
                    return std::any_of(words.Specifiers.begin(), words.Specifiers.end(),
                                       [&](const auto& specifier) { return specifier._item == wanted; });
                });
                if (described) return kind->second.clip.Get();
            }
    }
    return _fallbackComment.Get();
}

void BonewickObjectComments::PlayBestClip(Verrin::Entities::Entity target) {
    if (_entity.IsNull()) return;
    Verrin::Audio::AudioAsset* clip = GetBestClip(target);
    // Compared by asset, so an authored comment that shares the fallback's asset goes uncounted
    // too.
    if (clip != nullptr && clip != _fallbackComment.Get()) {
        const int32_t uses = _entity.Increment<RepeatedSentenceComponent>(Verrin::Entities::ObjectKey(clip));
        // The ignore limit is tested first because, with the defaults 2 and 4, a count past it
        // also passes the repeat limit. Count 1 then says the comment, 2 and 3 the repeat
        // question, 4 and up nothing.
        if (uses >= _countUntilIgnore) return;
        if (uses >= _countUntilRepeat) clip = _fallbackRepeatQuestion.Get();
    }
    SayAsLineOf(_entity, clip);
}

} // namespace WildWeave
