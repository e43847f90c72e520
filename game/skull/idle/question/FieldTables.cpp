/*
 * Ties the riddle question's editor fields to their serialized names, inside a RegisterOnce
 * callback so that repeated calls add nothing. The same five members are copied by CopyFields, so
 * a new editor field belongs in both places.
 */
#include "game/skull/idle/question/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/idle/question/BonewickRiddleIdleQuestion.h"

namespace WildWeave {

void RegisterSkullIdleQuestionFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.IdleQuestion", [] {
        using Q = BonewickRiddleIdleQuestion;
        Engine::FieldTableBuilder<Q>("WildWeave.BonewickRiddleIdleQuestion", "WildWeave")
            .Field("_questionAudio", &Q::_questionAudio)
            .Field("_positiveAnswerReaction", &Q::_positiveAnswerReaction)
            .Field("_negativeAnswerReaction", &Q::_negativeAnswerReaction)
            .Field("_weight", &Q::_weight)
            .Field("_responseTimeout", &Q::_responseTimeout)
            .Register();
    });
}

} // namespace WildWeave
