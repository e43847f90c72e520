#pragma once
// The floating text of one suggestion, on the text container template beside a horizontal layout that
// lines up its word texts. Enabled, it reads its SuggestionTextContainerComponent, takes one word text
// per word from the pool as its children, builds each for the suggestion's target, and shows the spawn
// effect as its child (stretched by the word count, gone after 5 s of real time); each frame it
// reports the layout's preferred size as the component's Size.
//
// MakeWordRefreshEvent changes one of the words that have variants (no quick repeats) and plays the
// word-change sound; with none, nothing changes. SuggestionTextDespawnedEvent stops every word's
// change, lets the texts disappear, leaves the spawn effect where the container stands, removes the
// component at once (so nothing places or refreshes the text any longer) and destroys the container
// after 0.5 s of real time. Both are implemented on its own entity (During band, order 0) and consumed.
//
// A container taken again from a pool shows only the words of its new suggestion. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/voice/suggestions/SuggestionTextContainerComponent.h"
#include "game/voice/suggestions/VoiceSuggestionWords.h"
#include "game/voice/suggestions/text/VoiceSuggestionTextSpawner.h"
#include "game/voice/suggestions/text/VoiceSuggestionWordTextHandler.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Verrin::WildWeave::Voice {

class VoiceSuggestionTextManager : public Common::WiredComponent<VoiceSuggestionTextManager> {
public:
    static constexpr int32_t Order = 0;
    static constexpr float EffectLifetime = 5.0f;
    static constexpr float DespawnDelay = 0.5f;

    // A word with variants and the word text that shows it.
    struct AllWords {
        WordPtr Word;
        SuggestionContext Context;
        Engine::Handle<VoiceSuggestionWordTextHandler> WordTextHandler;
    };

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentAttribute(&VoiceSuggestionTextManager::_entity),
                          GetComponentAttribute(&VoiceSuggestionTextManager::_layoutGroup));
    }

    VoiceSuggestionTextManager();
    ~VoiceSuggestionTextManager() override;
    static void CopyFields(const VoiceSuggestionTextManager& from, VoiceSuggestionTextManager& to);

    // Editor data.
    void SetSuggestionText(Common::Prefab word) { _suggestionText = word; }
    void SetRefreshWordAudio(Audio::AudioAsset* audio) { _refreshWordAudio = audio; }
    void SetSuggestionSpawnEffect(Common::Prefab effect) { _suggestionSpawnEffect = effect; }
    const Common::Prefab& SuggestionText() const noexcept { return _suggestionText; }
    const Common::Prefab& SuggestionSpawnEffect() const noexcept { return _suggestionSpawnEffect; }
    Audio::AudioAsset* RefreshWordAudio() const noexcept { return _refreshWordAudio.Get(); }

    // The words that have variants, in sentence order.
    const std::vector<AllWords>& VariationWords() const noexcept { return _allVariationWordsList; }
    float SuggestionWordCount() const noexcept { return _suggestionWordCount; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnMakeWordRefresh(MakeWordRefreshEvent& e);
    void OnDespawned(SuggestionTextDespawnedEvent& e);
    void BuildWords(const SuggestionTextContainerComponent& container);
    void ClearWordTexts();
    // The spawn effect stretched by the word count, as a new entity gone after EffectLifetime.
    void SpawnEffect(bool asChild);
    Engine::Vector2 LayoutSize() const;

    Common::Prefab _suggestionText;
    Engine::Handle<Audio::AudioAsset> _refreshWordAudio;
    Common::Prefab _suggestionSpawnEffect;
    ::Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::HorizontalLayoutGroup> _layoutGroup;
    float _suggestionWordCount = 0.0f;
    std::vector<AllWords> _allVariationWordsList;
    ::Verrin::Entities::Entity _listeningTo;
};

} // namespace Verrin::WildWeave::Voice
