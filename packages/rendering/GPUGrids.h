#pragma once
// The contract with the GPU grid shaders: their property ids, and the per-camera cascade resolutions a
// frustum grid is built with. Nothing here reads them beyond exposing them. Main thread only.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::GPUGrids {

struct GPUGridProperties {
    // Looked up on first use.
    static int GridCellRanges();
    static int GridSize();
    static int GridInverseMatrix();
};

struct Resolution {
    int x = 0;
    int y = 0;
    int z = 0;
};

struct Cascade {
    Resolution resolution;
};

class CascadedFrustumGrid : public Engine::SceneComponent {
public:
    const std::vector<Cascade>& Cascades() const noexcept { return _cascades; }
    void SetCascades(std::vector<Cascade> cascades) { _cascades = std::move(cascades); }
    // The set camera, or the one on this object (fetched on first need and kept).
    Engine::Camera* Camera();
    void SetCamera(Engine::Camera* camera) noexcept { _camera = camera; }
    Engine::Camera* StoredCamera() const noexcept { return _camera.Get(); }

private:
    std::vector<Cascade> _cascades;
    Engine::Handle<Engine::Camera> _camera;
};

} // namespace Verrin::GPUGrids
