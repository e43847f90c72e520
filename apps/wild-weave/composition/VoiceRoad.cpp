#include "apps/wild-weave/composition/VoiceRoad.h"

#include "engine/scene/Transform.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "game/voice/dispatch/GenericWitIntentVoiceEvent.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/MagicIntents.h"
#include "game/voice/intents/MakeThisIntents.h"

namespace WildWeave {

using namespace Verrin::WildWeave::Voice;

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
