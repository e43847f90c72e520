#pragma once
// Phrases that may stand before or after any command. CommonBeforeAfterUtterances holds the polite
// openings and closings ("hey bonewick", "could you please", "thank you"); WhenScenarioComponent's
// collection the deferring phrases ("when i clap", "every time i snap my fingers"), the same list
// before and after, each setting WhenScenarioComponent.
#include <vector>

#include "game/voice/intents/IntentComponents.h"
#include "packages/intents/words/BaseUtteranceCollection.h"

namespace Verrin::WildWeave::Voice::Intents {

class CommonBeforeAfterUtterances final : public ::Verrin::Intents::BaseUtteranceCollection {
public:
    std::vector<::Verrin::Intents::UtteranceTemplate> GetBeforeUtterances() const override;
    std::vector<::Verrin::Intents::UtteranceTemplate> GetAfterUtterances() const override;
};

class WhenScenarioComponent::Collection final : public ::Verrin::Intents::BaseUtteranceCollection {
public:
    std::vector<::Verrin::Intents::UtteranceTemplate> GetBeforeUtterances() const override { return Phrases(); }
    std::vector<::Verrin::Intents::UtteranceTemplate> GetAfterUtterances() const override { return Phrases(); }

private:
    static std::vector<::Verrin::Intents::UtteranceTemplate> Phrases();
};

} // namespace Verrin::WildWeave::Voice::Intents
