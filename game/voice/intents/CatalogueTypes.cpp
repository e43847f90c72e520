/*
 * Fills the grammar's registries with the types the catalogue uses, in two layers. The word layer
 * registers the grammar's own types, then the catalogue's words, then the intent components. The
 * full layer runs the word layer first and then binds each intent class listed here to a name
 * string. Each layer keeps its own function-local static, so its list is completed once, whichever
 * function reaches it. A caller that needs no intents can stop at the word layer and still run the
 * full one later.
 */
#include "game/voice/intents/CatalogueTypes.h"

#include "game/voice/intents/AmountModifierWord.h"
#include "game/voice/intents/ConceptWord.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/InterrogativeWord.h"
#include "game/voice/intents/LocationWord.h"
#include "game/voice/intents/MagicIntents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/RootIntents.h"
#include "game/voice/intents/SentimentWord.h"
#include "game/voice/intents/SpellWord.h"
#include "game/voice/intents/TargetWord.h"
#include "game/voice/intents/TeleportSceneWord.h"
#include "packages/intents/words/WordTypes.h"

namespace Verrin::WildWeave::Voice::Intents {

void RegisterCatalogueWordTypes() {
    // The lambda runs the list as the initialiser of a static: the first call executes it, later
    // calls find the static set and skip it. If a registration throws, the static stays unset and
    // the next call starts the list again from the top. Nothing called from the list may call this
    // function back, since re-entering a static's initialiser is undefined behaviour.
    static const bool registered = [] {
        Grammar::RegisterIntentsTypes();
        // Words are registered by class alone, while the intents below also pass a name. A new
        // word class needs its own line here before a stored graph can name it.
        Grammar::WordTypes::Register<AmountModifierWord>();
        Grammar::WordTypes::Register<LocationWord>();
        Grammar::WordTypes::Register<TargetWord>();
        Grammar::WordTypes::Register<SpellWord>();
        Grammar::WordTypes::Register<TeleportSceneWord>();
        Grammar::WordTypes::Register<ConceptWord>();
        Grammar::WordTypes::Register<InterrogativeWord>();
        Grammar::WordTypes::Register<SentimentWord>();
        RegisterIntentComponentTypes();
        return true;
    }();
    (void)registered;
}

void RegisterCatalogueTypes() {
    // Stays outside the static below because the word layer has its own guard: after an earlier
    // direct call to it, this returns at once and the intents are still registered.
    RegisterCatalogueWordTypes();
    static const bool registered = [] {
        // Each line pairs a class with the full name it is registered under. The string is written
        // by hand, so renaming the class leaves it unchanged, and the compiler does not notice
        // when the two differ. A copied line needs both places edited.
        Grammar::RegisterIntentType<MakeBiggerIntent>("Verrin.WildWeave.Voice.Intents.MakeBiggerIntent");
        Grammar::RegisterIntentType<MakeBouncyIntent>("Verrin.WildWeave.Voice.Intents.MakeBouncyIntent");
        Grammar::RegisterIntentType<MakeDecreaseIntent>("Verrin.WildWeave.Voice.Intents.MakeDecreaseIntent");
        Grammar::RegisterIntentType<MakeDisappearIntent>("Verrin.WildWeave.Voice.Intents.MakeDisappearIntent");
        Grammar::RegisterIntentType<MakeExplodeIntent>("Verrin.WildWeave.Voice.Intents.MakeExplodeIntent");
        Grammar::RegisterIntentType<MakeFasterIntent>("Verrin.WildWeave.Voice.Intents.MakeFasterIntent");
        Grammar::RegisterIntentType<MakeHealthierIntent>("Verrin.WildWeave.Voice.Intents.MakeHealthierIntent");
        Grammar::RegisterIntentType<MakeHeavierIntent>("Verrin.WildWeave.Voice.Intents.MakeHeavierIntent");
        Grammar::RegisterIntentType<MakeHigherPitchIntent>("Verrin.WildWeave.Voice.Intents.MakeHigherPitchIntent");
        Grammar::RegisterIntentType<MakeIncreaseIntent>("Verrin.WildWeave.Voice.Intents.MakeIncreaseIntent");
        Grammar::RegisterIntentType<MakeLighterIntent>("Verrin.WildWeave.Voice.Intents.MakeLighterIntent");
        Grammar::RegisterIntentType<MakeLowerPitchIntent>("Verrin.WildWeave.Voice.Intents.MakeLowerPitchIntent");
        Grammar::RegisterIntentType<MakeNormalIntent>("Verrin.WildWeave.Voice.Intents.MakeNormalIntent");
        Grammar::RegisterIntentType<MakeSlipperyIntent>("Verrin.WildWeave.Voice.Intents.MakeSlipperyIntent");
        Grammar::RegisterIntentType<MakeSlowerIntent>("Verrin.WildWeave.Voice.Intents.MakeSlowerIntent");
        Grammar::RegisterIntentType<MakeSmallerIntent>("Verrin.WildWeave.Voice.Intents.MakeSmallerIntent");
        Grammar::RegisterIntentType<MakeStrongerIntent>("Verrin.WildWeave.Voice.Intents.MakeStrongerIntent");
        Grammar::RegisterIntentType<MakeWeakerIntent>("Verrin.WildWeave.Voice.Intents.MakeWeakerIntent");
        Grammar::RegisterIntentType<MakeWeightlessIntent>("Verrin.WildWeave.Voice.Intents.MakeWeightlessIntent");
        Grammar::RegisterIntentType<MakeButterflyIntent>("Verrin.WildWeave.Voice.Intents.MakeButterflyIntent");
        Grammar::RegisterIntentType<MakeFireworkIntent>("Verrin.WildWeave.Voice.Intents.MakeFireworkIntent");
        Grammar::RegisterIntentType<MakeFrogIntent>("Verrin.WildWeave.Voice.Intents.MakeFrogIntent");
        Grammar::RegisterIntentType<MakePumpkinIntent>("Verrin.WildWeave.Voice.Intents.MakePumpkinIntent");
        Grammar::RegisterIntentType<MakeFallIntent>("Verrin.WildWeave.Voice.Intents.MakeFallIntent");
        Grammar::RegisterIntentType<MakeGluedIntent>("Verrin.WildWeave.Voice.Intents.MakeGluedIntent");
        Grammar::RegisterIntentType<MakeJumpIntent>("Verrin.WildWeave.Voice.Intents.MakeJumpIntent");
        Grammar::RegisterIntentType<MakePinnedIntent>("Verrin.WildWeave.Voice.Intents.MakePinnedIntent");
        Grammar::RegisterIntentType<MakeThisAppearIntent>("Verrin.WildWeave.Voice.Intents.MakeThisAppearIntent");
        Grammar::RegisterIntentType<GiveMeThisIntent>("Verrin.WildWeave.Voice.Intents.GiveMeThisIntent");
        Grammar::RegisterIntentType<MakeMoveIntent>("Verrin.WildWeave.Voice.Intents.MakeMoveIntent");
        Grammar::RegisterIntentType<StopIntent>("Verrin.WildWeave.Voice.Intents.StopIntent");
        Grammar::RegisterIntentType<TeleportIntent>("Verrin.WildWeave.Voice.Intents.TeleportIntent");
        Grammar::RegisterIntentType<OpenMenuIntent>("Verrin.WildWeave.Voice.Intents.OpenMenuIntent");
        Grammar::RegisterIntentType<CloseMenuIntent>("Verrin.WildWeave.Voice.Intents.CloseMenuIntent");
        Grammar::RegisterIntentType<RestartSceneIntent>("Verrin.WildWeave.Voice.Intents.RestartSceneIntent");
        Grammar::RegisterIntentType<ActivateSpellIntent>("Verrin.WildWeave.Voice.Intents.ActivateSpellIntent");
        Grammar::RegisterIntentType<ClearMagicIntent>("Verrin.WildWeave.Voice.Intents.ClearMagicIntent");
        Grammar::RegisterIntentType<GatherMagicIntent>("Verrin.WildWeave.Voice.Intents.GatherMagicIntent");
        return true;
    }();
    (void)registered;
}

} // namespace Verrin::WildWeave::Voice::Intents
