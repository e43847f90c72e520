#include "game/flow/places/TutorialPosterTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

namespace {

// A poster listener that throws must not keep the others from hearing.
void RaisePosterEvent(const TutorialPosterTrigger::PosterTrigger& event, const Engine::Object* context) {
    event.InvokeGuarded([context](const std::exception& e) { Engine::Log::Exception(e, context); });
}

} // namespace

TutorialPosterTrigger::PosterTrigger& TutorialPosterTrigger::PosterTriggerEvent() {
    static PosterTrigger event;
    return event;
}

TutorialPosterTrigger::PosterTrigger& TutorialPosterTrigger::PosterExitTriggerEvent() {
    static PosterTrigger event;
    return event;
}

void TutorialPosterTrigger::CopyFields(const TutorialPosterTrigger& from, TutorialPosterTrigger& to) {
    to._userLayerMask = from._userLayerMask;
}

void TutorialPosterTrigger::Start() { RaisePosterEvent(PosterExitTriggerEvent(), this); }

void TutorialPosterTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (IsUser(other)) RaisePosterEvent(PosterTriggerEvent(), this);
}

void TutorialPosterTrigger::OnTriggerExit(Engine::Collider& other) {
    if (IsUser(other)) RaisePosterEvent(PosterExitTriggerEvent(), this);
}

bool TutorialPosterTrigger::IsUser(const Engine::Collider& other) const {
    return _userLayerMask.Contains(other.sceneObject().layer());
}

} // namespace Verrin::WildWeave
