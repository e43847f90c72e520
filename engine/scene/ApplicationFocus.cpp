/*
 * Keeps the focus listeners in engine state, so EngineState::Teardown drops them and the next use
 * starts empty.
 */
#include "engine/scene/ApplicationFocus.h"

#include "engine/core/EngineState.h"

namespace Engine {

namespace {
struct FocusState {
    CallbackList<void(bool)> focusChanged;
};
} // namespace

CallbackList<void(bool)>& ApplicationFocus::focusChanged() {
    return EngineState::Get<FocusState>(TeardownRank::Services).focusChanged;
}

} // namespace Engine
