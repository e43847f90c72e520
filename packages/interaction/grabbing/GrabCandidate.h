#pragma once
// One grabbable a grab trigger offers, with its score (higher is better). Both references read null once
// their objects are gone, so a candidate kept past its walk is safe to ask.
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace Verrin::Interaction::Handlers {

struct GrabCandidate {
    Engine::Ref<Interactables::IGrabbable> Grabbable;
    Engine::Handle<Engine::SceneObject> GameObject;
    float Score = 0.0f;

    GrabCandidate() = default;
    GrabCandidate(Engine::Ref<Interactables::IGrabbable> grabbable, Engine::Handle<Engine::SceneObject> gameObject,
                  float score)
        : Grabbable(std::move(grabbable)), GameObject(gameObject), Score(score) {}
};

} // namespace Verrin::Interaction::Handlers
