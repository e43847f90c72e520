/*
 * Ties the stored field names of the suggestion trigger and its weighted targets to their C++
 * members, so that the engine's field tables can match data with them. Both tables are set up
 * within a single guarded call.
 */
#include "game/voice/suggestions/trigger/FieldTables.h"

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/common/math/RangeCodec.h"
#include "game/voice/suggestions/trigger/VoiceSuggestionTrigger.h"

namespace Verrin::WildWeave::Voice {

// The string given to RegisterOnce is the key of the guard, so another group of tables needs a key
// of its own.
void RegisterVoiceSuggestionTriggerFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Suggestions.Trigger", [] {
        using Engine::FieldTableBuilder;
        using Trigger = VoiceSuggestionTrigger;
        using Target = Trigger::SuggestionTarget;
        using WeightedTarget = Common::WeightedItem<Target>;
        // Describes one weighted target, the element type of the trigger's _targetChances list.
        // Targets are matched by the names Gaze, User and World, so changing one of these strings
        // breaks data that uses it.
        FieldTableBuilder<WeightedTarget>("Verrin.WildWeave.Voice.WeightedSuggestionTarget", "WildWeave")
            .Field("_item", &WeightedTarget::_item,
                   Engine::Codecs::Enum<Target>({{"Gaze", Target::Gaze}, {"User", Target::User}, {"World", Target::World}}))
            .Field("_weight", &WeightedTarget::_weight)
            .Register();
        // Lists the same settings as VoiceSuggestionTrigger::CopyFields; a new setting needs an
        // entry in both.
        FieldTableBuilder<Trigger>("Verrin.WildWeave.Voice.VoiceSuggestionTrigger", "WildWeave")
            .Field("_maxDistance", &Trigger::_maxDistance)
            .Field("_coneAngle", &Trigger::_coneAngle)
            .Field("_maxAngle", &Trigger::_maxAngle)
            .Field("_maxSuggestionCount", &Trigger::_maxSuggestionCount)
            .Field("_suggestionDuration", &Trigger::_suggestionDuration)
            .Field("_suggestionCooldown", &Trigger::_suggestionCooldown)
            .Field("_refreshCooldownRange", &Trigger::_refreshCooldownRange)
            .Field("_selectRandomSuggestionForRefresh", &Trigger::_selectRandomSuggestionForRefresh)
            .Field("_targetChances", &Trigger::_targetChances, Engine::Codecs::List(Engine::Codecs::Struct<WeightedTarget>()))
            .Field("_highlightColor", &Trigger::_highlightColor)
            .Field("_fadeInDuration", &Trigger::_fadeInDuration)
            .Field("_fadeOutDuration", &Trigger::_fadeOutDuration)
            .Field("_suggestionAddedAudio", &Trigger::_suggestionAddedAudio)
            .Field("_suggestionRemovedAudio", &Trigger::_suggestionRemovedAudio)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
