/*
 * Evaluates a condition and applies `invert`; a check that throws gives false even when inverted,
 * because the catch skips the comparison.
 */
#include "engine/behaviour/ConditionTask.h"

#include "engine/behaviour/GraphOwner.h"
#include "engine/core/Log.h"

namespace Engine::BT {

bool ConditionTask::Check() {
    try {
        return OnCheck() != invert;
    } catch (const std::exception& e) {
        Log::Exception(e, owner(), "Condition '" + info() + "'");
        return false;
    }
}

} // namespace Engine::BT
