/*
 * Gathers an object's own and inherited words into lists sorted by weight and hands them to its
 * entity. Initialize fills the lists, Awake publishes them as a LabelsComponent, and the colour
 * component's Start later adds hue words to the specifiers already there.
 */
#include "packages/voice/Labels.h"

#include "engine/core/Log.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/ColorNames.h"
#include "packages/voice/LabelsComponent.h"

namespace Verrin::Voice {

void Labels::Initialize() {
    // The pool initialises its instances once; a second fill would list every word twice.
    if (_filled) return;
    _filled = true;
    for (const LabelWord& word : GetLabels(true)) LabelsInheritance::InsertSorted(_labelList, word);
    for (const LabelWord& word : GetSpecifiers(true)) LabelsInheritance::InsertSorted(_specifiersList, word);
}

void Labels::Awake() {
    // An object without specifiers gets here even when already filled; the flag in Initialize then
    // makes the call return at once.
    if (_labelList.empty() || _specifiersList.empty()) Initialize();
    Entities::Entity entity;
    if (!Entities::TryGetEntity(sceneObject(), entity)) {
        Engine::Log::Error("Labels needs an EntityBehavior on its object; its words are not set.", this);
        return;
    }
    bool exists = false;
    LabelsComponent& existing = entity.TryGetByRef<LabelsComponent>(exists, true);
    if (exists) {
        // Merging keeps duplicates: a word present in both lists appears twice, each with its own
        // weight.
        existing.Labels.insert(existing.Labels.end(), _labelList.begin(), _labelList.end());
        existing.Specifiers.insert(existing.Specifiers.end(), _specifiersList.begin(), _specifiersList.end());
        return;
    }
    entity.Set(LabelsComponent{_labelList, _specifiersList});
}

void ColorSpecifierLabels::Start() {
    Entities::Entity entity;
    // An object without an entity is passed over silently here, whereas Labels logs an error.
    if (!Entities::TryGetEntity(sceneObject(), entity)) return;
    bool exists = false;
    LabelsComponent& labels = entity.TryGetByRef<LabelsComponent>(exists, true);
    if (exists) AddColorSpecifiers(labels, _color);
}

// Hue 165 adds turquoise and blue at weight 1 and cyan at about 0.87.
void AddColorSpecifiers(LabelsComponent& labels, Engine::Color color) {
    ColorNames::MatchingHuesIterator hues = ColorNames::GetMatchingHues(color);
    while (hues.MoveNext())
        LabelsInheritance::InsertSorted(labels.Specifiers, LabelWord(std::string(hues.Current().first), hues.Current().second));
}

} // namespace Verrin::Voice
