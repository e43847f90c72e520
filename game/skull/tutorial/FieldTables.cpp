/*
 * Describes the tutorial's editor data to the engine as named fields, each bound to a member or to
 * a getter and setter. Two codec helpers give actions and spells their names; the one public
 * function then registers the tables, held types before their holders: TargetNumber and the
 * reactions, then a line, then a section, then the component. The quoted names are separate from
 * the C++ members they are bound to, so renaming a member does not rename its field.
 */
#include "game/skull/tutorial/FieldTables.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/data/FieldTable.h"
#include "game/skull/Reaction.h"
#include "game/skull/tutorial/BonewickVoiceTutorial.h"
#include "game/skull/tutorial/DelayedTutorialReaction.h"
#include "game/skull/tutorial/SpellActivatedReaction.h"
#include "game/skull/tutorial/UserGiantFinishedReaction.h"
#include "game/skull/tutorial/VoiceTutorialReaction.h"
#include "game/voice/tutorial/TutorialCommandCheckFields.h"
#include "packages/modifiable/OverridePropertyCodec.h"

namespace WildWeave {

namespace {

// The _action fields of three reaction tables share this one mapping, so an action added to the
// enum needs its entry here once to have a name in all of them.
Engine::ValueCodec<BonewickVoiceTutorial::Action> BonewickTutorialActionCodec() {
    using A = BonewickVoiceTutorial::Action;
    return Engine::Codecs::Enum<A>({{"Nothing", A::Nothing},
                                    {"NextLine", A::NextLine},
                                    {"NextSection", A::NextSection},
                                    {"StopTutorial", A::StopTutorial},
                                    {"UnknownTarget", A::UnknownTarget},
                                    {"UnrelatedVoiceEvent", A::UnrelatedVoiceEvent},
                                    {"WrongCommandRightObject", A::WrongCommandRightObject},
                                    {"WrongObjectRightCommand", A::WrongObjectRightCommand},
                                    {"WrongCommandWrongObject", A::WrongCommandWrongObject},
                                    {"NotPointing", A::NotPointing},
                                    {"NotHolding", A::NotHolding},
                                    {"WrongNumberOfObjects", A::WrongNumberOfObjects}});
}

// Used for SpellActivatedReaction's _spell, which starts as Unknown; that is why Unknown has a
// name here beside the real spells.
Engine::ValueCodec<TowerSpell> BonewickTutorialSpellCodec() {
    return Engine::Codecs::Enum<TowerSpell>(
        {{"Unknown", TowerSpell::Unknown},       {"Magnetize", TowerSpell::Magnetize}, {"Miniaturize", TowerSpell::Miniaturize},
         {"Supersize", TowerSpell::Supersize},   {"Polymorph", TowerSpell::Polymorph}, {"Transmute", TowerSpell::Transmute},
         {"Conductor", TowerSpell::Conductor},   {"Puppeteer", TowerSpell::Puppeteer}, {"Fireworks", TowerSpell::Fireworks},
         {"AirDrawing", TowerSpell::AirDrawing}, {"Fireball", TowerSpell::Fireball},   {"Weightless", TowerSpell::Weightless},
         {"Symphony", TowerSpell::Symphony},     {"Electricity", TowerSpell::Electricity}});
}

} // namespace

void RegisterBonewickVoiceTutorialFieldTables() {
    // The key guards the whole block, so a repeated call registers nothing twice.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Tutorial", [] {
        using Engine::FieldTableBuilder;
        // The skull's other tables name the same base.
        if (!Engine::TypeRegistry::IsRegistered(Engine::TypeId::Of<Reaction>()))
            Engine::TypeBuilder<Reaction>("WildWeave.Reaction", "WildWeave").Interface().Register();

        using Verrin::Common::Comparison;
        // Left at its defaults (Equal, 0) a TargetNumber holds just for a count of 0, which is a
        // command without a target.
        FieldTableBuilder<TargetNumber>("WildWeave.TargetNumber", "WildWeave")
            .Field("Comparison", &TargetNumber::Comparison,
                   Engine::Codecs::Enum<Comparison>({{"Equal", Comparison::Equal},
                                                     {"NotEqual", Comparison::NotEqual},
                                                     {"GreaterThan", Comparison::GreaterThan},
                                                     {"GreaterThanEqual", Comparison::GreaterThanEqual},
                                                     {"LessThan", Comparison::LessThan},
                                                     {"LessThanEqual", Comparison::LessThanEqual}}))
            .Field("Number", &TargetNumber::Number)
            .Register();

        using TR = VoiceTutorialReaction;
        // The builder is a named variable here, unlike in the other tables, because a helper has
        // to add fields to it halfway through.
        FieldTableBuilder<TR> command("WildWeave.VoiceTutorialReaction", "WildWeave");
        // The action goes through ActionOnSuccess and SetAction, not through a member pointer as
        // in DelayedTutorialReaction.
        command.Implements<Reaction>()
            .Field("_dialog", &TR::_dialog)
            .Field("_action", &TR::ActionOnSuccess, &TR::SetAction, BonewickTutorialActionCodec());
        // Adds the fields of the TutorialCommandCheck base and hands back a builder, so the chain
        // goes on with _targetNumber, the one check this class holds itself. The override codec
        // keeps "not set" apart from a set number: IsValid compares the count only when the
        // property overrides.
        Verrin::WildWeave::Voice::AddTutorialCommandCheckFields(command)
            .Field("_targetNumber", &TR::_targetNumber,
                   Verrin::Common::OverridePropertyCodec<TargetNumber>(Engine::Codecs::Struct<TargetNumber>()))
            .Register();
        using GR = UserGiantFinishedReaction;
        // There is no field for the potion, since IsValid fixes it to Giant.
        FieldTableBuilder<GR>("WildWeave.UserGiantFinishedReaction", "WildWeave")
            .Implements<Reaction>()
            .Field("_dialog", &GR::_dialog)
            .Field("_action", &GR::ActionOnSuccess, &GR::SetAction, BonewickTutorialActionCodec())
            .Register();
        using SR = SpellActivatedReaction;
        // There is no _action field, since Execute sets NextLine whichever spell was named.
        FieldTableBuilder<SR>("WildWeave.SpellActivatedReaction", "WildWeave")
            .Implements<Reaction>()
            .Field("_spell", &SR::_spell, BonewickTutorialSpellCodec())
            .Field("_correctSpellReaction", &SR::_correctSpellReaction)
            .Field("_incorrectSpellReaction", &SR::_incorrectSpellReaction)
            .Register();
        using DR = DelayedTutorialReaction;
        // _delay comes from the countdown base class; the other two fields are the reaction's own.
        FieldTableBuilder<DR>("WildWeave.DelayedTutorialReaction", "WildWeave")
            .Implements<Reaction>()
            .Field("_dialog", &DR::_dialog)
            .Field("_action", &DR::_action, BonewickTutorialActionCodec())
            .Field("_delay", &DR::_delay)
            .Register();

        using T = BonewickVoiceTutorial;
        using Line = T::Line;
        using Section = T::TutorialSection;
        // Reactions are shared pointers to an interface, so the list needs a polymorphic codec to
        // hold several reaction types side by side; lines and sections are held by value and use
        // struct codecs.
        FieldTableBuilder<Line>("WildWeave.BonewickVoiceTutorial.Line", "WildWeave")
            .Field("AudioAsset", &Line::AudioAsset)
            .Field("RepeatAudioAsset", &Line::RepeatAudioAsset)
            .Field("Uninterruptible", &Line::Uninterruptible)
            .Field("Reactions", &Line::Reactions, Engine::Codecs::List(Engine::Codecs::Polymorphic<Reaction>()))
            .Register();
        // The order of the list is the order in which the lines are said, and CurrentLine is an
        // index into it.
        FieldTableBuilder<Section>("WildWeave.BonewickVoiceTutorial.TutorialSection", "WildWeave")
            .Field("Lines", &Section::Lines, Engine::Codecs::List(Engine::Codecs::Struct<Line>()))
            .Register();
        // Holds just what an editor sets: sections, the two delays and the eight correction clips.
        // The services and the running state have no entry. The saved record refers to a section
        // by its position in _tutorialSections, so moving sections changes where a resumed
        // tutorial goes on.
        FieldTableBuilder<T>("WildWeave.BonewickVoiceTutorial", "WildWeave")
            .Field("_tutorialSections", &T::_tutorialSections, Engine::Codecs::List(Engine::Codecs::Struct<Section>()))
            .Field("_delayBetweenLines", &T::_delayBetweenLines)
            .Field("_delayBeforeRepeat", &T::_delayBeforeRepeat)
            .Field("_unknownTargetAudioAsset", &T::_unknownTargetAudioAsset)
            .Field("_unrelatedSentenceAudioAsset", &T::_unrelatedSentenceAudioAsset)
            .Field("_wrongCommandWrongObjectAudioAsset", &T::_wrongCommandWrongObjectAudioAsset)
            .Field("_wrongCommandRightObjectAudioAsset", &T::_wrongCommandRightObjectAudioAsset)
            .Field("_wrongObjectRightCommandAudioAsset", &T::_wrongObjectRightCommandAudioAsset)
            .Field("_notPointingAudioAsset", &T::_notPointingAudioAsset)
            .Field("_notHoldingAudioAsset", &T::_notHoldingAudioAsset)
            .Field("_wrongNumberOfObjectsAudioAsset", &T::_wrongNumberOfObjectsAudioAsset)
            .Register();
    });
}

} // namespace WildWeave
