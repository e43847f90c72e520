#pragma once
// Keeps, for every entity with an EntityVoiceSuggestionComponent, a suggestion list
// (ListComponent<VoiceSuggestionPtr>, oldest first) as long as the counter: a lower count removes the
// oldest entries, a higher one appends GetBestSuggestion's choices (a choice that finds none appends
// nothing, and nothing retries until the counter changes again). Removing the counter removes the list.
//
// A choice weighs every suggestion of every collection whose weight for the entity is above 0 by the
// collection's weight times its own, and lowers those shown recently: a suggestion last shown at or
// before the oldest mark keeps its weight, one at or after the midpoint between that mark and now drops
// to 0, linearly between. A never-shown candidate sets the mark to 0. A choice allocates nothing once the
// suggestions are parsed and each has been shown once (the candidates go into one reused scratch list).
//
// While enabled: implements the counter's changed and removed events (During band, order 0, every
// entity). Injected: every IVoiceSuggestionCollection bound. Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/suggestions/EntityVoiceSuggestionComponent.h"
#include "game/voice/suggestions/VoiceSuggestionCollection.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Verrin::WildWeave::Voice {

class VoiceSuggestionGenerator : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t Order = 0;
    static constexpr std::size_t ScratchCapacity = 64;

    VoiceSuggestionGenerator();
    ~VoiceSuggestionGenerator() override;
    static void CopyFields(const VoiceSuggestionGenerator& from, VoiceSuggestionGenerator& to);

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_collections); }
    void SetCollections(std::vector<std::shared_ptr<IVoiceSuggestionCollection>> collections) { _collections = std::move(collections); }

    // None (and an error in the log) when nothing applies or every candidate weighs 0.
    VoiceSuggestionPtr GetBestSuggestion(const SuggestionContext& context);

    // The factor of a candidate last shown at `last`, after `shown` choices, the oldest mark being
    // `oldest`: 1 at or before the mark, 0 from the midpoint on, linear between.
    static float RecencyFactor(uint32_t last, uint32_t shown, uint32_t oldest) noexcept;

    uint32_t NumberOfSuggestionsShown() const noexcept { return _numberOfSuggestionsShown; }
    // The sequence number at which the suggestion (by id) was last chosen; 0 when never.
    uint32_t LastShown(const IVoiceSuggestion& suggestion) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCountChanged(::Verrin::Entities::Events::EntityComponentChangedEvent<EntityVoiceSuggestionComponent>& e, ::Verrin::Entities::Entity target);
    void OnCountRemoved(::Verrin::Entities::Events::EntityComponentRemovedEvent<EntityVoiceSuggestionComponent>& e, ::Verrin::Entities::Entity target);

    static std::vector<Common::WeightedItem<const VoiceSuggestionPtr*>>& Scratch();

    std::vector<std::shared_ptr<IVoiceSuggestionCollection>> _collections;
    // By suggestion id: suggestions of one combined template are one suggestion here.
    std::unordered_map<uint32_t, uint32_t> _suggestionsLastShown;
    uint32_t _numberOfSuggestionsShown = 0;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Voice
