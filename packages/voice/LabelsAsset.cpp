/*
 * Resolves voice words through a tree of parent assets and reads those assets from JSON. Collect
 * starts a recursive walk that flattens own and inherited words into one list, while from_json
 * links each parent by looking its name up in the asset registry. InsertSorted serves callers that
 * want the words ordered by weight, which Collect does not do.
 */
#include "packages/voice/LabelsAsset.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "packages/common/assets/AssetRegistry.h"

namespace Verrin::Voice {

namespace {

void CollectInto(const std::vector<LabelWord>& own, const std::vector<LabelsAssetEntry>& parents, bool includeInherited,
                 bool specifiers, float scale, std::vector<LabelWord>& out) {
    // Each recursion level has its own set, so duplicates are first dropped inside a parent's
    // branch and then again against the words already taken here. The first one stays even if a
    // later one weighs more.
    std::unordered_set<std::string> produced;
    for (const LabelWord& word : own)
        if (produced.insert(word._item).second) out.push_back(LabelWord(word._item, word._weight * scale));
    if (!includeInherited) return;
    for (const LabelsAssetEntry& parent : parents) {
        const LabelsAsset* asset = parent._item.Get();
        // Reached only when inherited words are asked for; an own-words query works despite an
        // empty parent entry.
        if (asset == nullptr) throw Engine::NullReferenceException("A parent entry of the labels assets names no asset.");
        std::vector<LabelWord> inherited;
        // The branch is collected at scale 1 because the loop below applies this entry's weight.
        // With entries weighing 0.5 at two levels, a grandparent's word of 0.8 arrives as 0.4 and
        // ends as 0.2.
        CollectInto(specifiers ? asset->_specifiers : asset->_labels, asset->_labelsAssets, true, specifiers, 1.0f, inherited);
        for (const LabelWord& word : inherited)
            if (produced.insert(word._item).second) out.push_back(LabelWord(word._item, word._weight * parent._weight * scale));
    }
}

// An object without "_item" throws from at(); a missing "_weight" means 1, and other members are
// ignored.
LabelWord ReadWord(const nlohmann::json& json) {
    if (json.is_string()) return LabelWord(json.get<std::string>(), 1.0f);
    return LabelWord(json.at("_item").get<std::string>(), json.value("_weight", 1.0f));
}

} // namespace

std::vector<LabelWord> LabelsInheritance::Collect(const std::vector<LabelWord>& own, const std::vector<LabelsAssetEntry>& parents,
                                                  bool includeInherited, bool specifiers) {
    std::vector<LabelWord> out;
    CollectInto(own, parents, includeInherited, specifiers, 1.0f, out);
    return out;
}

void LabelsInheritance::InsertSorted(std::vector<LabelWord>& list, const LabelWord& word) {
    // Finds the first entry strictly lighter than the word, which needs a list already in
    // descending order. Inserting 0.5 into 1, 0.5, 0.2 places it after the existing 0.5, so equal
    // weights keep their insertion order.
    const auto at = std::upper_bound(list.begin(), list.end(), word._weight,
                                     [](float weight, const LabelWord& entry) { return weight > entry._weight; });
    list.insert(at, word);
}

void from_json(const nlohmann::json& json, LabelsAsset& asset) {
    // Cleared first so that reading into an asset already in use replaces its words instead of
    // adding to them.
    asset._labelsAssets.clear();
    asset._labels.clear();
    asset._specifiers.clear();
    for (const auto& entry : json.value("_labelsAssets", nlohmann::json::array())) {
        const std::string name = entry.is_string() ? entry.get<std::string>() : entry.at("_item").get<std::string>();
        LabelsAssetEntry parent;
        parent._item = Engine::Handle<LabelsAsset>(Common::AssetRegistry::Find<LabelsAsset>(name));
        // Kept empty, so that enumerating the words fails where the asset is used; said here, where it is read.
        if (parent._item.IsNull())
            Engine::Log::Error("Labels asset \"" + asset.name() + "\": the parent \"" + name + "\" names no LabelsAsset loaded before it.",
                               &asset);
        parent._weight = entry.is_string() ? 1.0f : entry.value("_weight", 1.0f);
        asset._labelsAssets.push_back(parent);
    }
    for (const auto& word : json.value("_labels", nlohmann::json::array())) asset._labels.push_back(ReadWord(word));
    for (const auto& word : json.value("_specifiers", nlohmann::json::array())) asset._specifiers.push_back(ReadWord(word));
}

} // namespace Verrin::Voice
