/*
 * Describes the voice tutorial's data to the engine, pairing the name of each stored field with a
 * member of its class. The tables mirror the nesting of the data: the tutorial holds sections, a
 * section holds lines, and a line holds reactions of differing types. Structs are nested through
 * list codecs, while reactions go through a polymorphic codec on their common base. One guard
 * covers the whole set, so the tables are registered together or not at all.
 */
#include "game/voice/tutorial/FieldTables.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "game/skull/Reaction.h"
#include "game/voice/tutorial/DelayedTutorialReaction.h"
#include "game/voice/tutorial/RingPutOnReaction.h"
#include "game/voice/tutorial/TutorialCommandCheckFields.h"
#include "game/voice/tutorial/UserSummonedSuccessfulReaction.h"
#include "game/voice/tutorial/VoiceTutorial.h"
#include "game/voice/tutorial/VoiceTutorialReaction.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/modifiable/OverridePropertyCodec.h"
#include "packages/scene/platforms/PlatformMaskCodec.h"

namespace Verrin::WildWeave::Voice {

namespace {

// Maps the tutorial's actions to the names used in data. The command reaction and the delayed
// reaction share it, so one name means the same action in both. An action added to the enumeration
// needs a row here before data can name it.
Engine::ValueCodec<VoiceTutorial::Action> TutorialActionCodec() {
    using Action = VoiceTutorial::Action;
    return Engine::Codecs::Enum<Action>({{"Nothing", Action::Nothing}, {"NextLine", Action::NextLine},
                                         {"NextSection", Action::NextSection}, {"StopTutorial", Action::StopTutorial},
                                         {"NotPointing", Action::NotPointing}, {"NotHolding", Action::NotHolding},
                                         {"WrongCommand", Action::WrongCommand}});
}

} // namespace

void RegisterVoiceTutorialFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Voice.Tutorial", [] {
        using Engine::FieldTableBuilder;
        using ::WildWeave::Reaction;
        // The skull's reaction framework names the same base.
        if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<Reaction>()))
            Engine::TypeBuilder<Reaction>("WildWeave.Reaction", "WildWeave").Interface().Register();

        using TR = VoiceTutorialReaction;
        // The builder is kept in a variable because a helper shared with other command reactions
        // adds its fields midway. The helper hands the builder back, so the chain can go on to the
        // last field and Register.
        FieldTableBuilder<TR> commandReaction("Verrin.WildWeave.Voice.VoiceTutorialReaction", "WildWeave");
        // The action is read and written through a getter and a setter, unlike the fields given as
        // plain member pointers.
        commandReaction.Implements<Reaction>().Field("_action", &TR::ActionOnSuccess, &TR::SetAction, TutorialActionCodec());
        AddTutorialCommandCheckFields(commandReaction)
            .Field("_reactionIfBonewickIsTarget", &TR::_reactionIfBonewickIsTarget, Common::OverridePropertyCodec<bool>())
            .Register();
        // The label is an override, a value that may be set or not, so it takes the override codec
        // around a string.
        FieldTableBuilder<UserSummonedSuccessfulReaction>("Verrin.WildWeave.Voice.UserSummonedSuccessfulReaction", "WildWeave")
            .Implements<Reaction>()
            .Field("_targetLabel", &UserSummonedSuccessfulReaction::_targetLabel, Common::OverridePropertyCodec<std::string>())
            .Register();
        // This reaction has no data of its own, but it still needs a table: the name and the
        // Implements entry are what let a line's reaction list hold it.
        FieldTableBuilder<RingPutOnReaction>("Verrin.WildWeave.Voice.RingPutOnReaction", "WildWeave").Implements<Reaction>().Register();
        // The delay is inherited from the countdown base, yet it is listed here as a field of this
        // type. Where data gives no action, the member's default of Nothing remains, and that is
        // what the end of the countdown sets.
        FieldTableBuilder<DelayedTutorialReaction>("Verrin.WildWeave.Voice.DelayedTutorialReaction", "WildWeave")
            .Implements<Reaction>()
            .Field("_action", &DelayedTutorialReaction::_action, TutorialActionCodec())
            .Field("_delay", &DelayedTutorialReaction::_delay)
            .Register();

        using Section = VoiceTutorial::TutorialSection;
        using Line = Section::Line;
        // Reactions is a list of the Reaction base, so each element must say which concrete type
        // it is. The types that can stand there are those registered as implementing Reaction,
        // such as the four above.
        FieldTableBuilder<Line>("Verrin.WildWeave.Voice.VoiceTutorial.TutorialSection.Line", "WildWeave")
            .Field("AudioAsset", &Line::AudioAsset)
            .Field("Message", &Line::Message)
            .Field("Reactions", &Line::Reactions, Engine::Codecs::List(Engine::Codecs::Polymorphic<Reaction>()))
            .Register();
        // Lines are plain structs of one known type, so the struct codec is enough and no type
        // name is needed for each element.
        FieldTableBuilder<Section>("Verrin.WildWeave.Voice.VoiceTutorial.TutorialSection", "WildWeave")
            .Field("Lines", &Section::Lines, Engine::Codecs::List(Engine::Codecs::Struct<Line>()))
            .Register();
        using Desktop = VoiceTutorial::DesktopSpecificTextSettings;
        // Each entry ties a platform mask to a pivot and a size; the tutorial holds a list of
        // them.
        FieldTableBuilder<Desktop>("Verrin.WildWeave.Voice.VoiceTutorial.DesktopSpecificTextSettings", "WildWeave")
            .Field("PlatformMask", &Desktop::PlatformMask)
            .Field("PivotY", &Desktop::PivotY)
            .Field("DesktopRectTransformSizeDelta", &Desktop::DesktopRectTransformSizeDelta)
            .Register();

        using T = VoiceTutorial;
        // The component's own table. Fields without a codec argument rely on the one the engine
        // has for their type; the two lists of tutorial structs name theirs. A new member that the
        // editor should fill needs a row here as well as its declaration.
        FieldTableBuilder<T>("Verrin.WildWeave.Voice.VoiceTutorial", "WildWeave")
            .Field("_ringText", &T::_ringText)
            .Field("_textRenderer", &T::_textRenderer)
            .Field("_textAnimation", &T::_textAnimation)
            .Field("_tutorialSection", &T::_tutorialSection, Engine::Codecs::List(Engine::Codecs::Struct<Section>()))
            .Field("_comeHereAudio", &T::_comeHereAudio)
            .Field("_putTheRingOn", &T::_putTheRingOn)
            .Field("_userDeniedPermissionAudio", &T::_userDeniedPermissionAudio)
            .Field("_wrongCommandAudio", &T::_wrongCommandAudio)
            .Field("_distanceNeededToSpawnBonewick", &T::_distanceNeededToSpawnBonewick)
            .Field("_delayUntilRepeat", &T::_delayUntilRepeat)
            .Field("_delayAfterLine", &T::_delayAfterLine)
            .Field("_ringOfVoice", &T::_ringOfVoice)
            .Field("_tutorialUnlockable", &T::_tutorialUnlockable)
            .Field("_tutorialTextPrefab", &T::_tutorialTextPrefab)
            .Field("_permissionRequiredToStartMask", &T::_permissionRequiredToStartMask)
            .Field("_desktopYOffset", &T::_desktopYOffset)
            .Field("_desktopSpecificSettings", &T::_desktopSpecificSettings, Engine::Codecs::List(Engine::Codecs::Struct<Desktop>()))
            .Field("_desktopRectTransformScale", &T::_desktopRectTransformScale)
            .Field("_desktopFontSize", &T::_desktopFontSize)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Voice
