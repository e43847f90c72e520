/*
 * Supplies the two ends of the game's phrase graph: one function fills a set of collections for
 * compiling, the other reads a compiled graph back from a file. Both register the catalogue's
 * types first, because building and loading may happen in different processes and neither can rely
 * on the other's registration.
 */
#include "game/voice/intents/GamePhraseCollections.h"

#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/CommonBeforeAfterUtterances.h"
#include "game/voice/intents/MagicIntents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/RootIntents.h"

namespace Verrin::WildWeave::Voice::Intents {

void RegisterGamePhraseCollections(::Verrin::Intents::PhraseCollections& collections) {
    RegisterCatalogueTypes();
    collections.SetName(GamePhraseCollectionsName);
    // Each Add hands back the object for the next call, so the chain is one statement and its
    // order is the order of registration. A new command needs its Collection listed here to be
    // part of the vocabulary. Since the game reads the stored graph and not this list, a change
    // here takes effect there only once the graph has been built again.
    collections.Add<CommonBeforeAfterUtterances>()
        .Add<WhenScenarioComponent::Collection>()
        .Add<MakeBiggerIntent::Collection>()
        .Add<MakeBouncyIntent::Collection>()
        .Add<MakeDecreaseIntent::Collection>()
        .Add<MakeDisappearIntent::Collection>()
        .Add<MakeExplodeIntent::Collection>()
        .Add<MakeFasterIntent::Collection>()
        .Add<MakeHealthierIntent::Collection>()
        .Add<MakeHeavierIntent::Collection>()
        .Add<MakeHigherPitchIntent::Collection>()
        .Add<MakeIncreaseIntent::Collection>()
        .Add<MakeLighterIntent::Collection>()
        .Add<MakeLowerPitchIntent::Collection>()
        .Add<MakeNormalIntent::Collection>()
        .Add<MakeSlipperyIntent::Collection>()
        .Add<MakeSlowerIntent::Collection>()
        .Add<MakeSmallerIntent::Collection>()
        .Add<MakeStrongerIntent::Collection>()
        .Add<MakeWeakerIntent::Collection>()
        .Add<MakeWeightlessIntent::Collection>()
        .Add<MakeButterflyIntent::Collection>()
        .Add<MakeFireworkIntent::Collection>()
        .Add<MakeFrogIntent::Collection>()
        .Add<MakePumpkinIntent::Collection>()
        .Add<MakeFallIntent::Collection>()
        .Add<MakeGluedIntent::Collection>()
        .Add<MakeJumpIntent::Collection>()
        .Add<MakePinnedIntent::Collection>()
        .Add<MakeThisAppearIntent::Collection>()
        .Add<GiveMeThisIntent::Collection>()
        .Add<MakeMoveIntent::Collection>()
        .Add<StopIntent::Collection>()
        .Add<TeleportIntent::Collection>()
        .Add<OpenMenuIntent::Collection>()
        .Add<CloseMenuIntent::Collection>()
        .Add<RestartSceneIntent::Collection>()
        .Add<ActivateSpellIntent::Collection>()
        .Add<ClearMagicIntent::Collection>()
        .Add<GatherMagicIntent::Collection>();
}

std::shared_ptr<::Verrin::Intents::CompiledUtterances> LoadGamePhraseGraph(const std::filesystem::path& path) {
    // Comes before Load so that the catalogue's types are already known while the file is being
    // read. Exceptions from Load pass through to the caller.
    RegisterCatalogueTypes();
    return ::Verrin::Intents::CompiledUtterances::Load(path);
}

} // namespace Verrin::WildWeave::Voice::Intents
