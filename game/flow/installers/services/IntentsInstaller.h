#pragma once
// Makes the voice command catalogue available to a scene: binds the sentiment word list for the
// sentiment words only, the game's stored phrase graph, and the intent classifier over it (single,
// made at first request). The classifier hands every word of the graph to the container, which is how
// the graph's sentiment words receive the list. Without a graph the classifier recognises nothing;
// without a list the sentiment words match nothing. A plain installer the scene's context lists (the
// composition sets its data). Main thread only.
#include <memory>

#include "engine/di/Installer.h"
#include "packages/common/text/WordCollection.h"
#include "packages/intents/graph/CompiledUtterances.h"

namespace Verrin::WildWeave {

class IntentsInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;

    // Editor data.
    void SetCompiledModel(std::shared_ptr<Verrin::Intents::CompiledUtterances> compiledModel) {
        _compiledModel = std::move(compiledModel);
    }
    void SetSentimentWords(std::shared_ptr<Common::WordCollection> sentimentWords) { _sentimentWords = std::move(sentimentWords); }

private:
    std::shared_ptr<Verrin::Intents::CompiledUtterances> _compiledModel;
    std::shared_ptr<Common::WordCollection> _sentimentWords;
};

} // namespace Verrin::WildWeave
