/*
 * Ties stored field names to the members of the riddle handler and its two nested structs. One
 * function does this by handing a lambda to RegisterOnce under a fixed key. Inside, a builder for
 * each type takes pairs of name and member pointer and ends with Register(). The two structs come
 * first, and the handler's lists of them then get codecs built from those struct types.
 */
#include "game/skull/riddles/RiddleFieldTables.h"

#include "engine/scene/data/FieldCodec.h"
#include "engine/scene/data/FieldTable.h"
#include "game/skull/riddles/BonewickRiddleHandler.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterSkullRiddleFieldTables() {
    // Repeated calls pass the same key, which is what makes the function idempotent. The lambda
    // captures nothing, so it does not matter which caller comes first.
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Riddles", [] {
        using Engine::FieldTableBuilder;
        using H = BonewickRiddleHandler;
        // Solved riddles are recorded in the save by their Identifier, so changing one in the data
        // makes an already solved riddle count as new.
        FieldTableBuilder<H::Riddle>("WildWeave.BonewickRiddleHandler.Riddle", "WildWeave")
            .Field("Identifier", &H::Riddle::Identifier)
            .Field("RiddleAudio", &H::Riddle::RiddleAudio)
            .Field("Answers", &H::Riddle::Answers)
            .Register();
        // Delay is in seconds and holds back the summoned reward, not the line itself, which
        // starts straight after the right answer.
        FieldTableBuilder<H::TimedReaction>("WildWeave.BonewickRiddleHandler.TimedReaction", "WildWeave")
            .Field("Reaction", &H::TimedReaction::Reaction)
            .Field("Delay", &H::TimedReaction::Delay)
            .Register();
        // Holds authored data only. The save record, the user entity and the summoning handler
        // reach the component through setters and have no entry. A new authored member needs its
        // own line here.
        FieldTableBuilder<H>("WildWeave.BonewickRiddleHandler", "WildWeave")
            .Field("_riddles", &H::_riddles, Engine::Codecs::List(Engine::Codecs::Struct<H::Riddle>()))
            .Field("_rewards", &H::_rewards)
            .Field("_rewardFrequency", &H::_rewardFrequency)
            .Field("_introFirstTimeReaction", &H::_introFirstTimeReaction)
            .Field("_introNthTimeReaction", &H::_introNthTimeReaction)
            .Field("_introFinishedAllReaction", &H::_introFinishedAllReaction)
            .Field("_correctInitialReaction", &H::_correctInitialReaction)
            .Field("_correctTiredReaction", &H::_correctTiredReaction)
            .Field("_correctGivingUpReaction", &H::_correctGivingUpReaction)
            .Field("_correctRewardReactions", &H::_correctRewardReactions, Engine::Codecs::List(Engine::Codecs::Struct<H::TimedReaction>()))
            .Field("_incorrectInitialReaction", &H::_incorrectInitialReaction)
            .Field("_incorrectTiredReaction", &H::_incorrectTiredReaction)
            .Field("_incorrectGivingUpReaction", &H::_incorrectGivingUpReaction)
            .Field("_dontKnowInitialReaction", &H::_dontKnowInitialReaction)
            .Field("_dontKnowReaction", &H::_dontKnowReaction)
            .Field("_checkupTimeoutRange", &H::_checkupTimeoutRange)
            .Field("_checkUpReactions", &H::_checkUpReactions)
            .Field("_tryAnotherYesReaction", &H::_tryAnotherYesReaction)
            .Field("_tryAnotherNoContinueReaction", &H::_tryAnotherNoContinueReaction)
            .Field("_tryAnotherNoStopReaction", &H::_tryAnotherNoStopReaction)
            .Field("_tryAnotherFinishedAllReaction", &H::_tryAnotherFinishedAllReaction)
            .Field("_repeatRiddleReaction", &H::_repeatRiddleReaction)
            .Field("_tellAnotherReaction", &H::_tellAnotherReaction)
            .Field("_finishedFinalRiddleReaction", &H::_finishedFinalRiddleReaction)
            .Field("_initialAnswerCountThreshold", &H::_initialAnswerCountThreshold)
            .Field("_initialAnswerTimeThreshold", &H::_initialAnswerTimeThreshold)
            .Field("_tiredAnswerCountThreshold", &H::_tiredAnswerCountThreshold)
            .Field("_tiredAnswerTimeThreshold", &H::_tiredAnswerTimeThreshold)
            .Field("_dontKnowUtterances", &H::_dontKnowUtterances)
            .Field("_stopPlayingUtterances", &H::_stopPlayingUtterances)
            .Field("_repeatRiddleUtterances", &H::_repeatRiddleUtterances)
            .Field("_tellAnotherUtterances", &H::_tellAnotherUtterances)
            .Register();
    });
}

} // namespace WildWeave
