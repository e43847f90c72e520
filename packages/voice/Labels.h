#pragma once
// The voice words of one scene object: its own labels and specifiers and its parent label assets.
// Needs an EntityBehavior on the same object; one per object.
//
// Awake (before ordinary components): fills the sorted lists once (Initialize), then appends them to
// the entity's LabelsComponent when it already has one (at the end, unsorted), else sets a
// LabelsComponent of them. Initialize fills the lists once in the component's life: a pooled instance
// that the pool initialised keeps its lists and is not filled again when it wakes. Without an entity
// (no EntityBehavior) it logs an error and sets nothing. Main thread only.
#include <vector>

#include "engine/scene/SceneComponent.h"
#include "packages/scene/IPoolableInitialization.h"
#include "packages/voice/LabelsAsset.h"
#include "packages/voice/LabelsComponent.h"

namespace Verrin::Voice {

class Labels : public Engine::SceneComponent, public ILabelsProvider, public Scene::IPoolableInitialization {
public:
    static constexpr int ExecutionOrder = -100;

    std::vector<LabelsAssetEntry> _labelsAssets;
    std::vector<LabelWord> _uniqueLabels;
    std::vector<LabelWord> _specifiers;

    const std::vector<LabelWord>& UniqueLabels() const noexcept { return _uniqueLabels; }
    const std::vector<LabelWord>& UniqueSpecifiers() const noexcept { return _specifiers; }
    // The sorted lists (descending weight) once filled.
    const std::vector<LabelWord>& LabelList() const noexcept { return _labelList; }
    const std::vector<LabelWord>& SpecifiersList() const noexcept { return _specifiersList; }

    std::vector<LabelWord> GetLabels(bool includeInherited) const override {
        return LabelsInheritance::Collect(_uniqueLabels, _labelsAssets, includeInherited, false);
    }
    std::vector<LabelWord> GetSpecifiers(bool includeInherited) const override {
        return LabelsInheritance::Collect(_specifiers, _labelsAssets, includeInherited, true);
    }

    void Initialize() override;

protected:
    void Awake() override;

private:
    std::vector<LabelWord> _labelList;
    std::vector<LabelWord> _specifiersList;
    bool _filled = false;
};

// Inserts the colour words matching a colour's hue into the specifiers, each weighted by its similarity.
void AddColorSpecifiers(LabelsComponent& labels, Engine::Color color);

// Adds the colour words of a fixed colour (alpha ignored) to the specifiers of its object's entity,
// weighted by their hue similarity, before the object's first frame. Nothing without a LabelsComponent.
class ColorSpecifierLabels : public Engine::SceneComponent {
public:
    Engine::Color _color = Engine::Color::white();

protected:
    void Start() override;
};

} // namespace Verrin::Voice
