/*
 * Resolves the grid shaders' property ids once per run and finds a frustum grid's camera on
 * demand.
 */
#include "packages/rendering/GPUGrids.h"

#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::GPUGrids {

int GPUGridProperties::GridCellRanges() {
    static const int id = Engine::Shader::PropertyToID("_GridCellRanges");
    return id;
}

int GPUGridProperties::GridSize() {
    static const int id = Engine::Shader::PropertyToID("_GridSize");
    return id;
}

int GPUGridProperties::GridInverseMatrix() {
    static const int id = Engine::Shader::PropertyToID("_GridInverseMatrix");
    return id;
}

Engine::Camera* CascadedFrustumGrid::Camera() {
    // A failed lookup stores null, so the search is repeated on the next call until a camera is
    // found.
    if (_camera.Get() == nullptr) _camera = sceneObject().GetComponent<Engine::Camera>();
    return _camera.Get();
}

} // namespace Verrin::GPUGrids
