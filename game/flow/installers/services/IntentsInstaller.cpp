/*
 * Binds the intent classifier and the data it works from, each piece of data only where it was
 * set.
 */
#include "game/flow/installers/services/IntentsInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/voice/intents/SentimentWord.h"
#include "packages/intents/classifier/IntentClassifier.h"

namespace Verrin::WildWeave {

void IntentsInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    if (_sentimentWords)
        container.Bind<Common::WordCollection>().FromInstance(_sentimentWords).WhenInjectedInto<Voice::Intents::SentimentWord>();
    if (_compiledModel) container.Bind<Verrin::Intents::CompiledUtterances>().FromInstance(_compiledModel);
    // The phrase graph is looked up when the classifier is first made, not at install, and may be
    // null.
    container.Bind<Verrin::Intents::IntentClassifier>()
        .FromMethod([](Engine::DI::DiContainer& c) {
            return std::make_shared<Verrin::Intents::IntentClassifier>(c.TryResolve<Verrin::Intents::CompiledUtterances>(), &c);
        })
        .AsSingle();
}

} // namespace Verrin::WildWeave
