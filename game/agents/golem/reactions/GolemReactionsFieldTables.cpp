/*
 * Describes four component types of the golem's reactions to the engine's field tables, pairing
 * each field name with the member or accessors that hold its value.
 * RegisterGolemReactionsFieldTables first runs the AI and general golem registrations, then adds
 * its own tables as one named batch that is entered once. State that arises in play, such as the
 * reaction system's flags and damage sum, has no entry.
 */
#include "game/agents/golem/reactions/GolemReactionsFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/golem/GolemFieldTables.h"
#include "game/agents/golem/reactions/GolemReactionSystem.h"
#include "game/agents/golem/reactions/GolemWakeUpAnimation.h"
#include "game/agents/golem/reactions/GolemWakeupInstaller.h"
#include "game/agents/golem/reactions/CombineMaterialsInstaller.h"
#include "game/flow/places/EditorActionCodec.h"
#include "packages/ai/FieldTables.h"
#include "packages/common/math/RangeCodec.h"

namespace Verrin::WildWeave::Agents::Golem {

void RegisterGolemReactionsFieldTables() {
    // These two calls stand outside the RegisterOnce below, so they run each time this function is
    // called.
    AI::RegisterAIFieldTables();
    RegisterGolemFieldTables();
    // The name is the key for the whole batch: another batch registered under it would be skipped.
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Golem.Reactions", [] {
        using Engine::FieldTableBuilder;
        // Lists of Engine::Action are given their codec explicitly; the lambda makes a new one for
        // each event field, here _damagedEvent and _OnFinish.
        const auto editorEvent = [] { return Engine::Codecs::List(EditorActionCodec()); };
        using R = GolemReactionSystem;
        // Holds the same 15 fields that GolemReactionSystem::CopyFields copies, so a new editor
        // field belongs in both places. StartHeadlessChicken is entered as a method, which lets an
        // event in the template call it by name.
        FieldTableBuilder<R>("Verrin.WildWeave.Agents.Golem.GolemReactionSystem", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IBehavior>()
            .Implements<AI::Interfaces::IReactionSystem>()
            .Field("_awaken", &R::_awaken)
            .Field("_userSpotted", &R::_userSpotted)
            .Field("_damaged", &R::_damaged)
            .Field("_probabilityOfChickeness", &R::_probabilityOfChickeness)
            .Field("_headlessChicken", &R::_headlessChicken)
            .Field("_damageRequiredForReaction", &R::_damageRequiredForReaction)
            .Field("_damagedReactionIncapacitatedDuration", &R::_damagedReactionIncapacitatedDuration)
            .Field("_shouldPlayDamagedReactionAnimation", &R::_shouldPlayDamagedReactionAnimation)
            .Field("_shouldDamageInterruptAttack", &R::_shouldDamageInterruptAttack)
            .Field("_damagedEvent", &R::_damagedEvent, editorEvent())
            .Field("_perlinXMultiplier", &R::_perlinXMultiplier)
            .Field("_perlinYMultiplier", &R::_perlinYMultiplier)
            .Field("_collapseTimer", &R::_collapseTimer)
            .Field("_wanderDistance", &R::_wanderDistance)
            .Field("_audioParent", &R::_audioParent)
            .Method("StartHeadlessChicken", &R::StartHeadlessChicken)
            .Register();
        using W = GolemWakeUpAnimation;
        // The names follow the members exactly, with their mixed spelling; each is a plain string,
        // so renaming a member doesn't change it here.
        FieldTableBuilder<W>("Verrin.WildWeave.Agents.Golem.GolemWakeUpAnimation", "Verrin.WildWeave")
            .Field("_ArticulationBodies", &W::_ArticulationBodies)
            .Field("_OnFinish", &W::_OnFinish, editorEvent())
            .Field("_easeType", &W::_easeType)
            .Field("_headEaseType", &W::_headEaseType)
            .Field("_handEaseType", &W::_handEaseType)
            .Field("endvalue1", &W::endvalue1)
            .Field("endvalue2", &W::endvalue2)
            .Field("duration", &W::duration)
            .Field("headDuration", &W::headDuration)
            .Field("handDuration", &W::handDuration)
            .Field("delay1", &W::delay1)
            .Field("delay2", &W::delay2)
            .Field("delay3", &W::delay3)
            .Field("_chestPos", &W::_chestPos)
            .Field("_chestRotation", &W::_chestRotation)
            .Field("_headPos", &W::_headPos)
            .Field("_headRotation", &W::_headRotation)
            .Field("l_upperarmPos", &W::l_upperarmPos)
            .Field("l_upperarmRot", &W::l_upperarmRot)
            .Field("l_lowerarmPos", &W::l_lowerarmPos)
            .Field("l_lowerarmRot", &W::l_lowerarmRot)
            .Field("r_upperarmPos", &W::r_upperarmPos)
            .Field("r_upperarmRot", &W::r_upperarmRot)
            .Field("r_lowerarmPos", &W::r_lowerarmPos)
            .Field("r_lowerarmRot", &W::r_lowerarmRot)
            .Register();
        using I = GolemWakeupInstaller;
        // Goes through a getter and a setter, where the tables above bind the data members
        // directly.
        FieldTableBuilder<I>("Verrin.WildWeave.Agents.Golem.GolemWakeupInstaller", "Verrin.WildWeave")
            .Field("_componentToInstall", &I::ComponentToInstall, &I::SetComponentToInstall)
            .Register();
        using M = CombineMaterialsInstaller;
        // Shares its field name with the table above, but the accessors belong to another type, so
        // each installer needs a table of its own.
        FieldTableBuilder<M>("Verrin.WildWeave.Agents.Golem.CombineMaterialsInstaller", "Verrin.WildWeave")
            .Field("_componentToInstall", &M::ComponentToInstall, &M::SetComponentToInstall)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents::Golem
