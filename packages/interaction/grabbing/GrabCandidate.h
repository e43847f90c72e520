#pragma once
// One grabbable a grab trigger offers, with its score (higher is better).
namespace Engine {
class SceneObject;
}
namespace Verrin::Interaction::Interactables {
class IGrabbable;
}

namespace Verrin::Interaction::Handlers {

struct GrabCandidate {
    Interactables::IGrabbable* Grabbable = nullptr;
    Engine::SceneObject* GameObject = nullptr;
    float Score = 0.0f;

    constexpr GrabCandidate() = default;
    constexpr GrabCandidate(Interactables::IGrabbable* grabbable, Engine::SceneObject* gameObject, float score)
        : Grabbable(grabbable), GameObject(gameObject), Score(score) {}
};

} // namespace Verrin::Interaction::Handlers
