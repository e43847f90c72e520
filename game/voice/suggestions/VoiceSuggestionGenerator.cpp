/*
 * Turns changes of an entity's suggestion counter into changes of its suggestion list, and picks
 * the suggestions to add by weighted chance. While enabled, the component has two handlers
 * registered with the entity events; the changed handler compares the counter with the list length
 * and calls GetBestSuggestion once for each missing entry. A successful choice advances a sequence
 * number and stores it under the suggestion's id, and later choices read that history to lower
 * recent picks. The history belongs to the generator, not to an entity, so a suggestion shown for
 * one entity also counts as recent for the others.
 */
#include "game/voice/suggestions/VoiceSuggestionGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "packages/entities/components/ListComponent.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Components::ListComponent;
using ::Verrin::Entities::Events::EntityEvents;

VoiceSuggestionGenerator::VoiceSuggestionGenerator() {
    // The static's initialiser runs once, so creating more generators does not register the type
    // again; the comma expression only gives the static a value.
    static const bool registered =
        (Engine::ComponentTypes::Register<VoiceSuggestionGenerator>(&VoiceSuggestionGenerator::CopyFields), true);
    (void)registered;
}

// Inside a destructor the call resolves to this class's own OnDisable, and the _listening flag
// makes it do nothing when the component was already disabled.
VoiceSuggestionGenerator::~VoiceSuggestionGenerator() { OnDisable(); }

void VoiceSuggestionGenerator::CopyFields(const VoiceSuggestionGenerator&, VoiceSuggestionGenerator&) {}

void VoiceSuggestionGenerator::OnEnable() {
    if (_listening) return;
    _listening = true;
    EntityEvents::Implement<&VoiceSuggestionGenerator::OnCountChanged>(this, Order);
    EntityEvents::Implement<&VoiceSuggestionGenerator::OnCountRemoved>(this, Order);
}

void VoiceSuggestionGenerator::OnDisable() {
    if (!_listening) return;
    _listening = false;
    EntityEvents::Unimplement<&VoiceSuggestionGenerator::OnCountChanged>(this);
    EntityEvents::Unimplement<&VoiceSuggestionGenerator::OnCountRemoved>(this);
}

std::vector<Common::WeightedItem<const VoiceSuggestionPtr*>>& VoiceSuggestionGenerator::Scratch() {
    static std::vector<Common::WeightedItem<const VoiceSuggestionPtr*>> scratch = [] {
        std::vector<Common::WeightedItem<const VoiceSuggestionPtr*>> list;
        list.reserve(ScratchCapacity);
        return list;
    }();
    return scratch;
}

float VoiceSuggestionGenerator::RecencyFactor(uint32_t last, uint32_t shown, uint32_t oldest) noexcept {
    // The subtraction is unsigned, so oldest must not exceed shown; GetBestSuggestion ensures this
    // by starting oldest at shown and only lowering it.
    const float half = static_cast<float>(shown - oldest) / 2.0f;
    const float midpoint = static_cast<float>(shown) - half;
    const float mark = static_cast<float>(oldest);
    // With oldest equal to shown the midpoint falls on the mark, and the division below would be
    // by zero.
    if (midpoint == mark) return 0.0f;
    return std::clamp((static_cast<float>(last) - midpoint) / (mark - midpoint), 0.0f, 1.0f);
}

uint32_t VoiceSuggestionGenerator::LastShown(const IVoiceSuggestion& suggestion) const {
    const auto it = _suggestionsLastShown.find(suggestion.Id());
    return it == _suggestionsLastShown.end() ? 0u : it->second;
}

VoiceSuggestionPtr VoiceSuggestionGenerator::GetBestSuggestion(const SuggestionContext& context) {
    auto& candidates = Scratch();
    // Empties the shared scratch list on every way out, so the next choice starts without old
    // candidates, while the list keeps its capacity.
    struct Clear {
        std::vector<Common::WeightedItem<const VoiceSuggestionPtr*>>& list;
        ~Clear() { list.clear(); }
    } clear{candidates};

    const uint32_t shown = _numberOfSuggestionsShown;
    uint32_t oldest = shown;
    for (const std::shared_ptr<IVoiceSuggestionCollection>& collection : _collections) {
        if (collection == nullptr) continue;
        const float weight = collection->ComputeWeightForContext(context);
        // Written as a negated comparison so that a NaN weight is skipped too.
        if (!(weight > 0.0f)) continue;
        const int32_t count = collection->Count();
        for (int32_t i = 0; i < count; ++i) {
            const VoiceSuggestionPtr& suggestion = collection->GetVoiceSuggestion(i);
            // The list holds the address of the collection's own pointer, so the collection must
            // keep it in place until the choice is made.
            candidates.emplace_back(&suggestion, weight * suggestion->Weight());
            const auto last = _suggestionsLastShown.find(suggestion->Id());
            oldest = last == _suggestionsLastShown.end() ? 0u : std::min(oldest, last->second);
        }
    }

    // A second pass is needed because the oldest mark is known only after all candidates are
    // gathered. With 10 shown and candidates last shown at 2 and 6, the mark is 2 and the midpoint
    // 6, giving factors 1 and 0; a never-shown third candidate moves the mark to 0 and the
    // midpoint to 5, giving 0.6 and 0.
    for (auto& candidate : candidates) {
        const auto last = _suggestionsLastShown.find((*candidate._item)->Id());
        if (last != _suggestionsLastShown.end()) candidate._weight *= RecencyFactor(last->second, shown, oldest);
    }

    const VoiceSuggestionPtr* picked = Common::GetWeightedRandom(candidates);
    if (picked == nullptr) {
        Engine::Log::Error("Couldn't find any appropriate voice suggestion for " + context.Entity.ToString());
        return nullptr;
    }
    // Incremented before it is stored, so the first choice gets 1 and 0 stays free to mean never
    // shown. A failed choice returns earlier and leaves the history unchanged.
    ++_numberOfSuggestionsShown;
    _suggestionsLastShown[(*picked)->Id()] = _numberOfSuggestionsShown;
    return *picked;
}

void VoiceSuggestionGenerator::OnCountChanged(::Verrin::Entities::Events::EntityComponentChangedEvent<EntityVoiceSuggestionComponent>& e,
                                              Entity target) {
    // A negative counter is treated as 0, which empties the list.
    const int32_t wanted = std::max(e.Component.Count(), 0);
    const int32_t current = target.GetListCount<VoiceSuggestionPtr>();
    if (wanted == current) return;
    ListComponent<VoiceSuggestionPtr> list = target.GetOrCreateList<VoiceSuggestionPtr>();
    // Going from 3 to 1 removes index 0 twice, so the newest entry is the one that stays.
    for (int32_t i = current; i > wanted; --i) {
        if (list.Count() == 0) break;
        list.RemoveAt(0);
    }
    for (int32_t i = current; i < wanted; ++i) {
        VoiceSuggestionPtr suggestion = GetBestSuggestion(SuggestionContext{target});
        if (suggestion != nullptr) list.Add(suggestion);
    }
}

void VoiceSuggestionGenerator::OnCountRemoved(::Verrin::Entities::Events::EntityComponentRemovedEvent<EntityVoiceSuggestionComponent>&,
                                              Entity target) {
    target.RemoveList<VoiceSuggestionPtr>();
}

} // namespace Verrin::WildWeave::Voice
