#pragma once
// Voice labels and specifiers shared by many objects, with inheritance. A labels provider yields its
// own words, then (when asked for inherited ones) each parent's words with the parent entry's weight
// multiplied in, recursively. The first occurrence of a word wins (exact, case-sensitive comparison):
// an own entry hides a parent's, an earlier parent hides a later one. A parent entry without an asset
// throws NullReferenceException when reached. Main thread only.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/common/collections/WeightedItem.h"

namespace Verrin::Voice {

class LabelsAsset;
using LabelWord = Common::WeightedItem<std::string>;
using LabelsAssetEntry = Common::WeightedItem<Engine::Handle<LabelsAsset>>;

class ILabelsProvider {
public:
    virtual ~ILabelsProvider() = default;
    virtual std::vector<LabelWord> GetLabels(bool includeInherited) const = 0;
    virtual std::vector<LabelWord> GetSpecifiers(bool includeInherited) const = 0;

protected:
    ILabelsProvider() = default;
    ILabelsProvider(const ILabelsProvider&) = default;
    ILabelsProvider& operator=(const ILabelsProvider&) = default;
};

namespace LabelsInheritance {
// Own words first, then the parents' scaled words, each word once.
std::vector<LabelWord> Collect(const std::vector<LabelWord>& own, const std::vector<LabelsAssetEntry>& parents,
                               bool includeInherited, bool specifiers);
// Inserts the word after every entry of a weight not below its own, keeping descending order.
void InsertSorted(std::vector<LabelWord>& list, const LabelWord& word);
} // namespace LabelsInheritance

// A data asset: {"type": "LabelsAsset", "name": ..., "_labelsAssets": [{"_item": <asset>, "_weight": w}],
// "_labels": [...], "_specifiers": [...]}; a word is "ball" (weight 1) or {"_item", "_weight"}.
class LabelsAsset final : public Engine::Object, public ILabelsProvider {
public:
    static constexpr const char* AssetTypeName = "LabelsAsset";
    explicit LabelsAsset(std::string name = "Labels") : Engine::Object(std::move(name)) {}

    std::vector<LabelsAssetEntry> _labelsAssets;
    std::vector<LabelWord> _labels;
    std::vector<LabelWord> _specifiers;

    std::vector<LabelWord> GetLabels(bool includeInherited) const override {
        return LabelsInheritance::Collect(_labels, _labelsAssets, includeInherited, false);
    }
    std::vector<LabelWord> GetSpecifiers(bool includeInherited) const override {
        return LabelsInheritance::Collect(_specifiers, _labelsAssets, includeInherited, true);
    }

    // Parents resolve through the asset registry by name; a name that names no LabelsAsset leaves the
    // entry empty (and its enumeration throws).
    friend void from_json(const nlohmann::json& json, LabelsAsset& asset);
};

} // namespace Verrin::Voice
