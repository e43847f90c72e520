#pragma once
// Fills the live word tables of the catalogue's grammar words when created (on its first wake): the
// target labels, then the target specifiers, each in list order, then the spoken synonyms of the
// entity concepts ("attack", "bounciness", "friction", "gravity", "health", "magic", "mass", "weight",
// "movement", "move", "pitch", "size", "sized", "scale", "speed", "strength", "time").
//
// The tables belong to the process and survive scene loads; registering the same words again (a second
// initializer, the scene loaded again) changes nothing. A registration that throws ends the
// registration at that entry: the rest of its list and the later steps are skipped, and the engine
// logs the error with this component. Main thread only.
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/TypeId.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::Voice::Intents {

class IntentsWordInitializer final : public Engine::SceneComponent {
public:
    struct ConceptSynonym {
        std::string_view Synonym;
        Engine::TypeId ConceptType;
    };

    IntentsWordInitializer();
    static void CopyFields(const IntentsWordInitializer& from, IntentsWordInitializer& to);

    // The concept synonyms in the order they are registered.
    static std::span<const ConceptSynonym> ConceptSynonyms();

    // Editor data.
    void SetLabels(std::vector<std::string> labels) { _labels = std::move(labels); }
    void SetSpecifiers(std::vector<std::string> specifiers) { _specifiers = std::move(specifiers); }
    // A note for the editor; never read while the game runs.
    void SetLastUpdatedDate(std::string date) { _lastUpdatedDate = std::move(date); }
    const std::vector<std::string>& Labels() const noexcept { return _labels; }
    const std::vector<std::string>& Specifiers() const noexcept { return _specifiers; }
    const std::string& LastUpdatedDate() const noexcept { return _lastUpdatedDate; }

protected:
    void Awake() override;

private:
    std::vector<std::string> _labels;
    std::vector<std::string> _specifiers;
    std::string _lastUpdatedDate;
};

} // namespace Verrin::WildWeave::Voice::Intents
