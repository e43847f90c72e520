/*
 * Makes the voice dispatch loadable from scene and template files. A voice event gets two entries:
 * a field table found by its stored name, and a maker in VoiceEventTypes that turns a loaded value
 * into a VoiceEventInstance. The codec of a mapping's Event goes from the name to the table and
 * from the table's type to the maker, so both must be in before a file is read. Events sit in
 * EventMapping rows and the rows in the invoker's list; once the invoker is loaded, its events are
 * entered for run-time dispatch. The names given here are the file format, so renaming one breaks
 * files that use it.
 */
#include "game/voice/dispatch/FieldTables.h"

#include <string>

#include "engine/scene/data/FieldTable.h"
#include "game/voice/ActivateSpellVoiceEvent.h"
#include "game/voice/GatherMagicVoiceEvent.h"
#include "game/voice/GiveMeThisVoiceEvent.h"
#include "game/voice/MakeBonewickSilentVoiceEvent.h"
#include "game/voice/MakeThisAppearVoiceEvent.h"
#include "game/voice/MenuVoiceEvent.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/ResettableVoiceEvents.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/dispatch/EventMapping.h"
#include "game/voice/dispatch/UserUtteranceToIntent.h"
#include "game/voice/dispatch/VoiceEventCodec.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Voice {

namespace {

// A voice event without fields of its own, as a mapped event of files.
template <VoiceEvent T>
void RegisterVoiceEventTable(const std::string& name) {
    // The short name gets the namespace in front: "MakeGrowVoiceEvent" is stored as
    // "Verrin.WildWeave.Voice.MakeGrowVoiceEvent", and a file must give that full form as its
    // "type". The table has no fields, so a further key beside "type" is an error when the event
    // is read.
    Engine::FieldTableBuilder<T>("Verrin.WildWeave.Voice." + name, "WildWeave").Register();
    // The table alone is not enough: the codec finds it by name, then asks VoiceEventTypes for a
    // maker of the table's type. Without this entry the event would be rejected as not registered.
    VoiceEventTypes::Register<T>();
}

} // namespace

void RegisterVoiceDispatchFieldTables() {
    // The guard goes by this one key, so the tables and makers below are entered together as a
    // group.
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Dispatch", [] {
        using Engine::FieldTableBuilder;
        // An event without a row here can still be mapped in code with EventMapping::Of, but not
        // from a file. Type and name are separate arguments and the compiler does not compare
        // them, so a wrong pair would load one event under the name of another.
        RegisterVoiceEventTable<ActivateSpellVoiceEvent>("ActivateSpellVoiceEvent");
        RegisterVoiceEventTable<GatherMagicVoiceEvent>("GatherMagicVoiceEvent");
        RegisterVoiceEventTable<GiveMeThisVoiceEvent>("GiveMeThisVoiceEvent");
        RegisterVoiceEventTable<MakeThisAppearVoiceEvent>("MakeThisAppearVoiceEvent");
        RegisterVoiceEventTable<MakeBouncyVoiceEvent>("MakeBouncyVoiceEvent");
        RegisterVoiceEventTable<MakeDecreaseVoiceEvent>("MakeDecreaseVoiceEvent");
        RegisterVoiceEventTable<MakeFasterVoiceEvent>("MakeFasterVoiceEvent");
        RegisterVoiceEventTable<MakeFrictionVoiceEvent>("MakeFrictionVoiceEvent");
        RegisterVoiceEventTable<MakeHealthierVoiceEvent>("MakeHealthierVoiceEvent");
        RegisterVoiceEventTable<MakeHeavierVoiceEvent>("MakeHeavierVoiceEvent");
        RegisterVoiceEventTable<MakeHigherPitchVoiceEvent>("MakeHigherPitchVoiceEvent");
        RegisterVoiceEventTable<MakeIncreaseVoiceEvent>("MakeIncreaseVoiceEvent");
        RegisterVoiceEventTable<MakeLighterVoiceEvent>("MakeLighterVoiceEvent");
        RegisterVoiceEventTable<MakeLowerPitchVoiceEvent>("MakeLowerPitchVoiceEvent");
        RegisterVoiceEventTable<MakeSlowerVoiceEvent>("MakeSlowerVoiceEvent");
        RegisterVoiceEventTable<MakeStrongerVoiceEvent>("MakeStrongerVoiceEvent");
        RegisterVoiceEventTable<MakeWeakerVoiceEvent>("MakeWeakerVoiceEvent");
        // Growing and shrinking are two types rather than one with a direction field, so a file
        // chooses between them by "type" alone.
        RegisterVoiceEventTable<MakeGrowVoiceEvent>("MakeGrowVoiceEvent");
        RegisterVoiceEventTable<MakeShrinkVoiceEvent>("MakeShrinkVoiceEvent");
        RegisterVoiceEventTable<MakeButterflyVoiceEvent>("MakeButterflyVoiceEvent");
        RegisterVoiceEventTable<MakeClearMagicVoiceEvent>("MakeClearMagicVoiceEvent");
        RegisterVoiceEventTable<MakeDisappearVoiceEvent>("MakeDisappearVoiceEvent");
        RegisterVoiceEventTable<MakeExplodeVoiceEvent>("MakeExplodeVoiceEvent");
        RegisterVoiceEventTable<MakeFallVoiceEvent>("MakeFallVoiceEvent");
        RegisterVoiceEventTable<MakeFireworkVoiceEvent>("MakeFireworkVoiceEvent");
        RegisterVoiceEventTable<MakeFrogVoiceEvent>("MakeFrogVoiceEvent");
        RegisterVoiceEventTable<MakeJumpVoiceEvent>("MakeJumpVoiceEvent");
        RegisterVoiceEventTable<MakeNormalVoiceEvent>("MakeNormalVoiceEvent");
        RegisterVoiceEventTable<MakeMoveVoiceEvent>("MakeMoveVoiceEvent");
        RegisterVoiceEventTable<AndThisVoiceEvent>("AndThisVoiceEvent");
        RegisterVoiceEventTable<ThisVoiceEvent>("ThisVoiceEvent");
        RegisterVoiceEventTable<WhatAboutThisVoiceEvent>("WhatAboutThisVoiceEvent");
        RegisterVoiceEventTable<WhatElseVoiceEvent>("WhatElseVoiceEvent");
        RegisterVoiceEventTable<WhatCanThisDoVoiceEvent>("WhatCanThisDoVoiceEvent");
        RegisterVoiceEventTable<WhatCanThisSayVoiceEvent>("WhatCanThisSayVoiceEvent");
        RegisterVoiceEventTable<WhatCanIDoVoiceEvent>("WhatCanIDoVoiceEvent");
        RegisterVoiceEventTable<WhatIsThisVoiceEvent>("WhatIsThisVoiceEvent");
        RegisterVoiceEventTable<WhatCanISayVoiceEvent>("WhatCanISayVoiceEvent");
        RegisterVoiceEventTable<CouldYouRepeatVoiceEvent>("CouldYouRepeatVoiceEvent");
        RegisterVoiceEventTable<MakeGluedVoiceEvent>("MakeGluedVoiceEvent");
        RegisterVoiceEventTable<MakePinnedVoiceEvent>("MakePinnedVoiceEvent");
        RegisterVoiceEventTable<MakeStickyVoiceEvent>("MakeStickyVoiceEvent");
        RegisterVoiceEventTable<MakeWeightlessVoiceEvent>("MakeWeightlessVoiceEvent");
        RegisterVoiceEventTable<TeleportVoiceEvent>("TeleportVoiceEvent");
        RegisterVoiceEventTable<MakeBonewickSilentVoiceEvent>("MakeBonewickSilentVoiceEvent");
        using Option = decltype(MenuVoiceEvent::Option);
        // Written out by hand because this event has a field; through RegisterVoiceEventTable its
        // "Option" key would be unknown. The option is stored by name: {"type":
        // "Verrin.WildWeave.Voice.MenuVoiceEvent", "Option": "Close"} gives an event holding
        // Option::Close. A new enumerator needs its own pair in this list before a file can use
        // it.
        FieldTableBuilder<MenuVoiceEvent>("Verrin.WildWeave.Voice.MenuVoiceEvent", "WildWeave")
            .Field("Option", &MenuVoiceEvent::Option,
                   Engine::Codecs::Enum<Option>({{"Open", Option::Open}, {"Close", Option::Close}, {"ResetScene", Option::ResetScene}}))
            .Register();
        // RegisterVoiceEventTable does this step for the plain events; here it has to follow the
        // table by hand, or the codec finds the table but no maker.
        VoiceEventTypes::Register<MenuVoiceEvent>();

        // An intent name that names no registered intent type leaves its row out, as in code.
        FieldTableBuilder<EventMapping>("Verrin.WildWeave.Voice.EventMapping", "WildWeave")
            .Field("IntentType", &EventMapping::IntentType)
            .Field("TargetsEntities", &EventMapping::TargetsEntities)
            .Field("Event", &EventMapping::Event)
            .Register();
        // No fields: the classifier and the user entities come by injection or SetServices, so a
        // file only places the component.
        FieldTableBuilder<UserUtteranceToIntent>("Verrin.WildWeave.Voice.UserUtteranceToIntent", "WildWeave").Register();
        // Not a component but a plain struct, read as the nested object under the finder's
        // "_commonWords".
        FieldTableBuilder<CommonWords>("Verrin.WildWeave.Voice.CommonWords", "WildWeave")
            .Field("NonSpecificTargets", &CommonWords::NonSpecificTargets)
            .Field("RandomLabels", &CommonWords::RandomLabels)
            .Field("RandomSpecifiers", &CommonWords::RandomSpecifiers)
            .Register();
        using Finder = VoiceTargetObjectFinder;
        // The stored names repeat the members' names, leading underscore included, and a file must
        // spell them so. "_commonWords" names its codec because it is a struct with a table of its
        // own; the other fields leave the codec to their member type.
        FieldTableBuilder<Finder>("Verrin.WildWeave.Voice.VoiceTargetObjectFinder", "WildWeave")
            .Field("_commonWords", &Finder::_commonWords, Engine::Codecs::Struct<CommonWords>())
            .Field("_userLabels", &Finder::_userLabels)
            .Field("_userHandLabels", &Finder::_userHandLabels)
            .Field("_bigScaleSpecifiers", &Finder::_bigScaleSpecifiers)
            .Field("_smallScaleSpecifiers", &Finder::_smallScaleSpecifiers)
            .Field("_otherSpecifiers", &Finder::_otherSpecifiers)
            .Field("_ignoredSpecifiers", &Finder::_ignoredSpecifiers)
            .Field("_nearDistance", &Finder::_nearDistance)
            .Field("_farDistance", &Finder::_farDistance)
            .Field("_maxDistance", &Finder::_maxDistance)
            .Field("_maxAngleFromGazeForPointing", &Finder::_maxAngleFromGazeForPointing)
            .Field("_multipleObjectsSphereRadius", &Finder::_multipleObjectsSphereRadius)
            .Field("_grabbedMultiplierWhenNear", &Finder::_grabbedMultiplierWhenNear)
            .Field("_grabbedMultiplierWhenFar", &Finder::_grabbedMultiplierWhenFar)
            .Field("_minValidScore", &Finder::_minValidScore)
            .Field("_minScoreToAutoChoose", &Finder::_minScoreToAutoChoose)
            .Field("_gazePointingMaxAngle", &Finder::_gazePointingMaxAngle)
            .Field("_matchingLabelScore", &Finder::_matchingLabelScore)
            .Field("_pointingMaxScore", &Finder::_pointingMaxScore)
            .Field("_gazeMaxScore", &Finder::_gazeMaxScore)
            .Field("_distanceMaxScore", &Finder::_distanceMaxScore)
            .Field("_scaleSpecifierScore", &Finder::_scaleSpecifierScore)
            .Field("_radiusWhenTargetingEverything", &Finder::_radiusWhenTargetingEverything)
            .Field("_reachHighlightedScoreMultiplier", &Finder::_reachHighlightedScoreMultiplier)
            .Register();
        // The list is read and written through the invoker's getter and setter, not through a
        // member, so a loaded list takes the same way in as one set from code.
        FieldTableBuilder<VoiceGenericEventInvoker>("Verrin.WildWeave.Voice.VoiceGenericEventInvoker", "WildWeave")
            .Field("_eventMappings", &VoiceGenericEventInvoker::EventMappings, &VoiceGenericEventInvoker::SetEventMappings,
                   Engine::Codecs::List(Engine::Codecs::Struct<EventMapping>()))
            // The mapped event types are delivered by run-time type even while no handler of theirs is
            // in the scene.
            .AfterLoad([](VoiceGenericEventInvoker& invoker) {
                // Runs after the fields are set, so EventMappings() already answers the loaded
                // rows. "Event": null in a file decodes to a null pointer, hence the test before
                // the call. Entering a type here lets its command be raised even if a handler
                // appears later or not at all.
                for (const EventMapping& mapping : invoker.EventMappings())
                    if (mapping.Event) mapping.Event->EnterForRunTimeDispatch();
            })
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
