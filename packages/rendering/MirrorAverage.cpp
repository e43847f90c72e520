/*
 * Averages two positions each update; for example (0, 0, 0) and (4, 2, 0) put the object at (2, 1,
 * 0).
 */
#include "packages/rendering/MirrorAverage.h"

#include "engine/scene/SceneObject.h"

namespace Verrin::Rendering {

void MirrorAverage::Update() {
    const Engine::Transform* a = _A.Get();
    const Engine::Transform* b = _B.Get();
    if (a == nullptr || b == nullptr) return;
    sceneObject().transform().SetPosition((a->position() + b->position()) * 0.5f);
}

} // namespace Verrin::Rendering
