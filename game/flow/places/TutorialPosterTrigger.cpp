/*
 * Trigger contacts that pass the layer test in IsUser are turned into calls on two shared callback
 * lists, one for entering and one for leaving. The lists belong to the engine's state and not to
 * an instance, so listeners need no reference to an area.
 */
#include "game/flow/places/TutorialPosterTrigger.h"

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

namespace {

// A poster listener that throws must not keep the others from hearing.
void RaisePosterEvent(const TutorialPosterTrigger::PosterTrigger& event, const Engine::Object* context) {
    // The context object is the area that raised the event, so a logged exception points to it and
    // not to the listener.
    event.InvokeGuarded([context](const std::exception& e) { Engine::Log::Exception(e, context); });
}

} // namespace

namespace {
// Services rank: the posters leave the lists while the scene content is released.
struct PosterEventsState {
    TutorialPosterTrigger::PosterTrigger entered;
    TutorialPosterTrigger::PosterTrigger left;
};

PosterEventsState& PosterEvents() {
    return Engine::EngineState::Get<PosterEventsState>(Engine::TeardownRank::Services);
}
} // namespace

TutorialPosterTrigger::PosterTrigger& TutorialPosterTrigger::PosterTriggerEvent() { return PosterEvents().entered; }

TutorialPosterTrigger::PosterTrigger& TutorialPosterTrigger::PosterExitTriggerEvent() { return PosterEvents().left; }

void TutorialPosterTrigger::CopyFields(const TutorialPosterTrigger& from, TutorialPosterTrigger& to) {
    to._userLayerMask = from._userLayerMask;
}

// A listener must have subscribed before this runs to receive the initial hide.
void TutorialPosterTrigger::Start() { RaisePosterEvent(PosterExitTriggerEvent(), this); }

void TutorialPosterTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (IsUser(other)) RaisePosterEvent(PosterTriggerEvent(), this);
}

void TutorialPosterTrigger::OnTriggerExit(Engine::Collider& other) {
    if (IsUser(other)) RaisePosterEvent(PosterExitTriggerEvent(), this);
}

bool TutorialPosterTrigger::IsUser(const Engine::Collider& other) const {
    // The layer is read from the object that holds the collider, not from a parent.
    return _userLayerMask.Contains(other.sceneObject().layer());
}

} // namespace Verrin::WildWeave
