/*
 * Registers how the voice components and label entries are read from data, field by field. One
 * registration function builds the field tables and also registers the two entity components as
 * boxed values and as entity component types. Lists of words share a single codec, which passes
 * each element through ReadWord.
 */
#include "packages/voice/FieldTables.h"

#include <optional>
#include <string>

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/common/collections/WeightedItem.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/voice/IdentifierComponent.h"
#include "packages/voice/Labels.h"
#include "packages/voice/LabelsAsset.h"
#include "packages/voice/LabelsComponent.h"

namespace Verrin::Voice {

namespace {

using Word = Common::WeightedItem<std::string>;

// Turns one JSON element into a weighted word, or reports an error to the context and returns
// nothing. It is strict: an unknown member rejects the word instead of being skipped.
std::optional<Word> ReadWord(const nlohmann::json& json, Engine::DecodeContext& ctx) {
    if (json.is_string()) return Word(json.get<std::string>(), 1.0f);
    if (!json.is_object()) {
        ctx.Error("expected a word (\"ball\") or {\"_item\", \"_weight\"}");
        return std::nullopt;
    }
    Word word;
    // Set before the members are read, so {"_item": "ball"} gets weight 1, the same as plain
    // "ball".
    word._weight = 1.0f;
    bool hasItem = false;
    for (const auto& [key, value] : json.items()) {
        if (key == "_item" && value.is_string()) {
            word._item = value.get<std::string>();
            hasItem = true;
        } else if (key == "_weight" && value.is_number()) {
            word._weight = value.get<float>();
        } else if (key == "_name" && value.is_string()) {
            word._name = value.get<std::string>();
        } else {
            // Also reached by a known key whose value has the wrong type: "_weight": "0.5" is
            // text, fails the is_number test and ends here.
            ctx.Error("'" + key + "' is not a word's member (_item: text, _weight: number, _name: text)");
            return std::nullopt;
        }
    }
    // Tracked by a flag rather than by testing for empty text, so {"_item": ""} is accepted while
    // {"_weight": 0.5} is refused.
    if (!hasItem) {
        ctx.Error("a word needs its '_item'");
        return std::nullopt;
    }
    return word;
}

// Used by the word lists of both LabelsComponent and Labels, so a change to the word format in
// ReadWord applies to all four fields.
Engine::ValueCodec<std::vector<Word>> WordsCodec() {
    return Engine::Codecs::List<Word>(Engine::Codecs::FromReader<Word>(&ReadWord));
}

} // namespace

void RegisterVoiceFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Voice", [] {
        Engine::FieldTableBuilder<LabelsComponent>("Verrin.Voice.LabelsComponent", "Verrin.Voice")
            .Field("Labels", &LabelsComponent::Labels, WordsCodec())
            .Field("Specifiers", &LabelsComponent::Specifiers, WordsCodec())
            .Register();
        Entities::BoxedValueTypes::Register<LabelsComponent>();
        Entities::Components::EntityComponentsRegistry<LabelsComponent>::RegisterType();
        Engine::FieldTableBuilder<IdentifierComponent>("Verrin.Voice.IdentifierComponent", "Verrin.Voice")
            .Field("ID", &IdentifierComponent::ID)
            .Register();
        Entities::BoxedValueTypes::Register<IdentifierComponent>();
        Entities::Components::EntityComponentsRegistry<IdentifierComponent>::RegisterType();
        Engine::FieldTableBuilder<LabelsAssetEntry>("Verrin.Voice.LabelsAssetEntry", "Verrin.Voice")
            .Field("_item", &LabelsAssetEntry::_item)
            .Field("_weight", &LabelsAssetEntry::_weight)
            .Register();
        // Parent entries go through the struct codec of LabelsAssetEntry, whose table is
        // registered just above, and not through ReadWord. The field names here are the keys used
        // in the data, so renaming one breaks existing files.
        Engine::FieldTableBuilder<Labels>("Verrin.Voice.Labels", "Verrin.Voice")
            .Field("_labelsAssets", &Labels::_labelsAssets, Engine::Codecs::List(Engine::Codecs::Struct<LabelsAssetEntry>()))
            .Field("_uniqueLabels", &Labels::_uniqueLabels, WordsCodec())
            .Field("_specifiers", &Labels::_specifiers, WordsCodec())
            .Register();
        Engine::FieldTableBuilder<ColorSpecifierLabels>("Verrin.Voice.ColorSpecifierLabels", "Verrin.Voice")
            .Field("_color", &ColorSpecifierLabels::_color)
            .Register();
    });
}

} // namespace Verrin::Voice
