/*
 * Sets up the scene's voice commands in two halves: a table that pairs each intent type with the
 * event it raises, and the components that use it. AddVoiceRoad hangs two objects under the game
 * object, one carrying the words, the utterance, target and event components, the other the
 * handlers. The invoker on the first receives the table from RunnerVoiceEventMappings, and the
 * handlers on the second act on the events. Table and handlers are separate lists kept in step by
 * hand. WW_CHARACTER_PHRASES adds rows to the table but does not alter the handlers.
 */
#include "apps/wild-weave/composition/VoiceRoad.h"

#include <utility>

#include "engine/scene/Transform.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "game/voice/GiveMeThisVoiceEvent.h"
#include "game/voice/MakeThisAppearVoiceEvent.h"
#include "game/voice/MenuVoiceEvent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/conversation/AndThisVoiceEventHandler.h"
#include "game/voice/conversation/MenuVoiceEventHandler.h"
#include "game/voice/conversation/ThisOtherVoiceEventHandler.h"
#include "game/voice/conversation/WhatAboutThisVoiceEventHandler.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/handlers/BouncinessConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/FrictionConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/HealthConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/MakeGluedVoiceEventHandler.h"
#include "game/voice/handlers/MakeStopVoiceEvent.h"
#include "game/voice/handlers/MassConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/PinnedVoiceEventHandler.h"
#include "game/voice/handlers/PitchConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/SizeConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/SpeedConceptMultiplierVoiceEventHandler.h"
#include "game/voice/handlers/StrengthConceptMultiplierVoiceEventHandler.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/MagicIntents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/RootIntents.h"
#include "game/voice/live-words/IntentsWordInitializer.h"
#include "game/voice/objects/MakeButterflyVoiceEventHandler.h"
#include "game/voice/objects/MakeClearMagicEventHandler.h"
#include "game/voice/objects/MakeDisappearHandler.h"
#include "game/voice/objects/MakeExplodeHandler.h"
#include "game/voice/objects/MakeFallVoiceEventHandler.h"
#include "game/voice/objects/MakeFireworkEventHandler.h"
#include "game/voice/objects/MakeFrogVoiceEventHandler.h"
#include "game/voice/objects/MakeJumpHandler.h"
#include "game/voice/objects/MakeMoveHandler.h"
#include "game/voice/objects/MakeNormalVoiceEventHandler.h"
#include "game/voice/objects/MakeWeightlessHandler.h"
#include "game/voice/tower-spells/VoiceActivateTowerSpellEventInvoker.h"
#ifdef WW_CHARACTER_PHRASES
#include "game/voice/intents/character/CharacterIntents.h"
#include "game/voice/intents/character/CharacterPhraseCollections.h"
#endif

namespace WildWeave {

using Verrin::WildWeave::Voice::EventMapping;

// Builds the table in three steps whose order matters: register the intent types, list the rows,
// then enter each row's event for dispatch. Nothing is cached, so every call repeats the
// registrations and makes a new table; those steps have to bear being run again when a further
// scene gets its road.
std::vector<EventMapping> RunnerVoiceEventMappings() {
    using namespace Verrin::WildWeave::Voice;
    namespace Commands = Verrin::WildWeave::Voice::Intents;
    using Option = Verrin::Menu::MenuOptionEvent::MenuOption;
    // Names the bare `false` in the rows below. A row that passes it has no target looked for; a
    // row that leaves it out takes the default of EventMapping::Of, as the commands on a target
    // do.
    constexpr bool NoTarget = false;
    // The table names intent types by their stored names.
    Commands::RegisterCatalogueTypes();
    // Intent and event names do not always mirror each other: MakeBiggerIntent raises
    // MakeGrowVoiceEvent, MakeSmallerIntent raises MakeShrinkVoiceEvent and MakeSlipperyIntent
    // raises MakeFrictionVoiceEvent, so follow the row rather than the name. StopIntent stands
    // among the places and the menu but keeps the default target setting, unlike its neighbours.
    // The open, close and restart rows share one event type and differ only in its option; the
    // empty first braces leave the part before the option at its defaults.
    std::vector<EventMapping> mappings = {
        // Magic.
        EventMapping::Of<Commands::ActivateSpellIntent>(ActivateSpellVoiceEvent{}, NoTarget),
        EventMapping::Of<Commands::ClearMagicIntent>(MakeClearMagicVoiceEvent{}, NoTarget),
        EventMapping::Of<Commands::GatherMagicIntent>(GatherMagicVoiceEvent{}, NoTarget),
        // The concept multipliers of the target.
        EventMapping::Of<Commands::MakeBiggerIntent>(MakeGrowVoiceEvent{}),
        EventMapping::Of<Commands::MakeBouncyIntent>(MakeBouncyVoiceEvent{}),
        EventMapping::Of<Commands::MakeDecreaseIntent>(MakeDecreaseVoiceEvent{}),
        EventMapping::Of<Commands::MakeFasterIntent>(MakeFasterVoiceEvent{}),
        EventMapping::Of<Commands::MakeHealthierIntent>(MakeHealthierVoiceEvent{}),
        EventMapping::Of<Commands::MakeHeavierIntent>(MakeHeavierVoiceEvent{}),
        EventMapping::Of<Commands::MakeHigherPitchIntent>(MakeHigherPitchVoiceEvent{}),
        EventMapping::Of<Commands::MakeIncreaseIntent>(MakeIncreaseVoiceEvent{}),
        EventMapping::Of<Commands::MakeLighterIntent>(MakeLighterVoiceEvent{}),
        EventMapping::Of<Commands::MakeLowerPitchIntent>(MakeLowerPitchVoiceEvent{}),
        EventMapping::Of<Commands::MakeSlipperyIntent>(MakeFrictionVoiceEvent{}),
        EventMapping::Of<Commands::MakeSlowerIntent>(MakeSlowerVoiceEvent{}),
        EventMapping::Of<Commands::MakeSmallerIntent>(MakeShrinkVoiceEvent{}),
        EventMapping::Of<Commands::MakeStrongerIntent>(MakeStrongerVoiceEvent{}),
        EventMapping::Of<Commands::MakeWeakerIntent>(MakeWeakerVoiceEvent{}),
        // Other commands on the target.
        EventMapping::Of<Commands::MakeButterflyIntent>(MakeButterflyVoiceEvent{}),
        EventMapping::Of<Commands::MakeDisappearIntent>(MakeDisappearVoiceEvent{}),
        EventMapping::Of<Commands::MakeExplodeIntent>(MakeExplodeVoiceEvent{}),
        EventMapping::Of<Commands::MakeFallIntent>(MakeFallVoiceEvent{}),
        EventMapping::Of<Commands::MakeFireworkIntent>(MakeFireworkVoiceEvent{}),
        EventMapping::Of<Commands::MakeFrogIntent>(MakeFrogVoiceEvent{}),
        EventMapping::Of<Commands::MakeGluedIntent>(MakeGluedVoiceEvent{}),
        EventMapping::Of<Commands::MakeJumpIntent>(MakeJumpVoiceEvent{}),
        EventMapping::Of<Commands::MakeMoveIntent>(MakeMoveVoiceEvent{}),
        EventMapping::Of<Commands::MakeNormalIntent>(MakeNormalVoiceEvent{}),
        EventMapping::Of<Commands::MakePinnedIntent>(MakePinnedVoiceEvent{}),
        EventMapping::Of<Commands::MakeWeightlessIntent>(MakeWeightlessVoiceEvent{}),
        EventMapping::Of<Commands::GiveMeThisIntent>(GiveMeThisVoiceEvent{}),
        // What the phrase names is made, not looked for.
        EventMapping::Of<Commands::MakeThisAppearIntent>(MakeThisAppearVoiceEvent{}, NoTarget),
        // Places and the menu.
        EventMapping::Of<Commands::TeleportIntent>(TeleportVoiceEvent{}, NoTarget),
        EventMapping::Of<Commands::StopIntent>(MakeStopVoiceEvent{}),
        EventMapping::Of<Commands::OpenMenuIntent>(MenuVoiceEvent{{}, Option::Open}, NoTarget),
        EventMapping::Of<Commands::CloseMenuIntent>(MenuVoiceEvent{{}, Option::Close}, NoTarget),
        EventMapping::Of<Commands::RestartSceneIntent>(MenuVoiceEvent{{}, Option::ResetScene}, NoTarget),
    };
#ifdef WW_CHARACTER_PHRASES
    namespace Talk = Verrin::WildWeave::Voice::Intents::Character;
    // These types need registering before the rows below name them, just as the catalogue types do
    // for the main table.
    Verrin::WildWeave::Voice::Intents::RegisterCharacterIntentTypes();
    const std::vector<EventMapping> followUps = {
        // Follow-ups and questions about what is pointed at.
        EventMapping::Of<Talk::AndThisIntent>(AndThisVoiceEvent{}),
        EventMapping::Of<Talk::ThisIntent>(ThisVoiceEvent{}),
        EventMapping::Of<Talk::WhatAboutThisIntent>(WhatAboutThisVoiceEvent{}),
        EventMapping::Of<Talk::WhatCanThisDoIntent>(WhatCanThisDoVoiceEvent{}),
        EventMapping::Of<Talk::WhatCanThisSayIntent>(WhatCanThisSayVoiceEvent{}),
        EventMapping::Of<Talk::WhatIsThisIntent>(WhatIsThisVoiceEvent{}),
        // Questions about the player and the last answer.
        EventMapping::Of<Talk::WhatCanIDoIntent>(WhatCanIDoVoiceEvent{}, NoTarget),
        EventMapping::Of<Talk::WhatCanISayIntent>(WhatCanISayVoiceEvent{}, NoTarget),
        EventMapping::Of<Talk::WhatElseIntent>(WhatElseVoiceEvent{}, NoTarget),
    };
    // The follow-ups go to the end, so the rows before them keep their positions with or without
    // this block. They must be in before the loop below, or their events would not be entered for
    // dispatch.
    mappings.insert(mappings.end(), followUps.begin(), followUps.end());
#endif
    // The rows hold events of different types behind the same Event member, so each one is entered
    // for dispatch by its run-time type before the table is handed out. A row added after this
    // loop would miss that step.
    for (const EventMapping& mapping : mappings) mapping.Event->EnterForRunTimeDispatch();
    return mappings;
}

// Adds both objects to `game` on each call, without looking for earlier ones, so it is meant to be
// called once per scene object. `words` is taken by value and emptied into the components: a
// caller who still needs the words passes a copy, others can move them in.
void AddVoiceRoad(Engine::SceneObject& game, SceneWords words) {
    using namespace Verrin::WildWeave::Voice;
    // Created under the game object's transform, as the handlers' object is below, so both belong
    // to the game's hierarchy instead of standing at the scene's root.
    Engine::SceneObject* road = Engine::SceneObject::Create(VoiceRoadName, &game.transform());
    auto* sceneWords = road->AddComponent<Verrin::WildWeave::Voice::Intents::IntentsWordInitializer>();
    // Labels and specifiers are set before the next components are added, so those find the
    // scene's words already in place.
    sceneWords->SetLabels(std::move(words.Labels));
    sceneWords->SetSpecifiers(std::move(words.Specifiers));
    road->AddComponent<UserUtteranceToIntent>();
    road->AddComponent<VoiceTargetObjectFinder>();
    // The table arrives only after AddComponent has returned, so whatever the invoker does while
    // it is being added can't count on the mappings. They are in place by the time this function
    // returns.
    road->AddComponent<VoiceGenericEventInvoker>()->SetEventMappings(RunnerVoiceEventMappings());

    // What the mapped commands do: magic and concept changes on their targets, object commands, spells by voice.
    Engine::SceneObject* handlers = Engine::SceneObject::Create(VoiceHandlersName, &game.transform());
    // The handlers need no settings from here, so the pointers AddComponent returns are dropped. A
    // new command takes a row in the table and, unless an existing component already answers its
    // event, a handler in this list.
    handlers->AddComponent<MakeGluedVoiceEventHandler>();
    handlers->AddComponent<PinnedVoiceEventHandler>();
    // Rows and handlers are not one to one: the fifteen multiplier rows of the table face the
    // eight multiplier handlers from here on. Look for the event type inside a handler before
    // adding another for the opposite direction.
    handlers->AddComponent<BouncinessConceptMultiplierVoiceEventHandler>();
    handlers->AddComponent<FrictionConceptMultiplierVoiceEventHandler>();
    handlers->AddComponent<HealthConceptMultiplierVoiceEventHandler>();
    handlers->AddComponent<MassConceptMultiplierVoiceEventHandler>();
    handlers->AddComponent<PitchConceptMultiplierVoiceEventHandler>();
    handlers->AddComponent<SizeConceptMultiplierVoiceEventHandler>();
    handlers->AddComponent<SpeedConceptMultiplierVoiceEventHandler>();
    handlers->AddComponent<StrengthConceptMultiplierVoiceEventHandler>();
    // From here the handlers serve single object commands, such as the butterfly, frog and
    // firework rows.
    handlers->AddComponent<MakeButterflyVoiceEventHandler>();
    handlers->AddComponent<MakeFrogVoiceEventHandler>();
    handlers->AddComponent<MakeFireworkEventHandler>();
    handlers->AddComponent<MakeDisappearHandler>();
    handlers->AddComponent<MakeExplodeHandler>();
    handlers->AddComponent<MakeFallVoiceEventHandler>();
    handlers->AddComponent<MakeJumpHandler>();
    handlers->AddComponent<MakeWeightlessHandler>();
    handlers->AddComponent<MakeNormalVoiceEventHandler>();
    handlers->AddComponent<MakeClearMagicEventHandler>();
    handlers->AddComponent<MakeMoveHandler>();
    // An invoker by name, but it sits with the handlers because it acts on spells given by voice
    // instead of taking the table.
    handlers->AddComponent<VoiceActivateTowerSpellEventInvoker>();
    // Follow-ups and the menu command.
    handlers->AddComponent<AndThisVoiceEventHandler>();
    // The follow-up handlers are added in every build, while the rows that raise
    // AndThisVoiceEvent, ThisVoiceEvent and WhatAboutThisVoiceEvent exist only with
    // WW_CHARACTER_PHRASES. Without it this table raises none of these, and the handlers get
    // nothing from it.
    handlers->AddComponent<ThisOtherVoiceEventHandler>();
    handlers->AddComponent<WhatAboutThisVoiceEventHandler>();
    // One handler serves the open, close and restart rows, since all three raise MenuVoiceEvent
    // and the option inside says which was meant.
    handlers->AddComponent<MenuVoiceEventHandler>();
}

} // namespace WildWeave
