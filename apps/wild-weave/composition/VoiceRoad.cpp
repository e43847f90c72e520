#include "apps/wild-weave/composition/VoiceRoad.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "game/voice/dispatch/GenericWitIntentVoiceEvent.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/GamePhraseCollections.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#include "packages/intents/IntentClassifier.h"
#include "game/voice/intents/MagicIntents.h"
#include "game/voice/intents/MakeThisIntents.h"

namespace WildWeave {

using namespace Verrin::WildWeave::Voice;

void VoiceRoadInstaller::InstallBindings() {
    Verrin::WildWeave::Voice::Intents::RegisterCharacterIntentTypes();
    std::shared_ptr<Verrin::Intents::CompiledUtterances> graph;
    try {
        graph = Verrin::WildWeave::Voice::Intents::LoadGamePhraseGraph(WW_GAME_PHRASE_GRAPH);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("The game's phrase graph could not be read: ") + e.what());
    }
    // Made before its binding opens: making it injects the graph's words from the container.
    auto classifier = std::make_shared<Verrin::Intents::IntentClassifier>(graph, &Container());
    Container().Bind<Verrin::Intents::IntentClassifier>().FromInstance(classifier);
}

std::vector<EventMapping> RunnerVoiceEventMappings() {
    namespace Commands = Verrin::WildWeave::Voice::Intents;
    // The table names intent types by their stored names.
    Commands::RegisterCatalogueTypes();
    std::vector<EventMapping> mappings = {
        EventMapping::Of<Commands::ActivateSpellIntent>(ActivateSpellVoiceEvent{}, false),
        EventMapping::Of<Commands::GatherMagicIntent>(GatherMagicVoiceEvent{}, false),
        EventMapping::Of<Commands::MakeBiggerIntent>(GenericWitIntentVoiceEvent{{}, "MakeBiggerIntent"}),
        EventMapping::Of<Commands::MakeSmallerIntent>(GenericWitIntentVoiceEvent{{}, "MakeSmallerIntent"}),
    };
    for (const EventMapping& mapping : mappings) mapping.Event->EnterForRunTimeDispatch();
    return mappings;
}

void AddVoiceRoad(Engine::SceneObject& game) {
    Engine::SceneObject* road = Engine::SceneObject::Create(VoiceRoadName, &game.transform());
    road->AddComponent<UserUtteranceToIntent>();
    road->AddComponent<VoiceTargetObjectFinder>();
    road->AddComponent<VoiceGenericEventInvoker>()->SetEventMappings(RunnerVoiceEventMappings());
}

} // namespace WildWeave
