#pragma once
// The contract with the GPU grid shaders: their property ids, and the per-camera cascade resolutions a
// frustum grid is built with. Nothing here reads them beyond exposing them. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3Int.h"
#include "engine/render/ComputeBuffer.h"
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

// A uniform 3D grid whose cells each name a range of values in a GPU buffer. Only the cell ranges
// buffer is made here; nothing fills the values yet. Dispose releases both buffers.
template <class T>
class GPUGrid {
public:
    // As the shaders read it: 8 bytes a cell.
    struct GridCellRangeGPU {
        int32_t StartIndex = 0;
        int32_t Count = 0;

        constexpr GridCellRangeGPU() = default;
        constexpr GridCellRangeGPU(int32_t startIndex, int32_t count) : StartIndex(startIndex), Count(count) {}
    };
    static_assert(sizeof(GridCellRangeGPU) == 8);

    // ArgumentOutOfRangeException (from the buffer) unless every side holds at least one cell.
    explicit GPUGrid(Engine::Vector3Int gridSize)
        : _gridSize(gridSize), _cellCount(gridSize.x * gridSize.y * gridSize.z),
          _gridCellRangesBuffer(new Engine::ComputeBuffer(CheckedCellCount(gridSize), sizeof(GridCellRangeGPU))),
          _gridCellRangesArray(static_cast<std::size_t>(_cellCount)) {}
    GPUGrid(const GPUGrid&) = delete;
    GPUGrid& operator=(const GPUGrid&) = delete;
    ~GPUGrid() { Dispose(); }

    // x fastest, then y, then z.
    int GetFlattenedIndex(Engine::Vector3Int cell) const noexcept {
        return (cell.y + cell.z * _gridSize.y) * _gridSize.x + cell.x;
    }

    void Dispose() {
        if (Engine::ComputeBuffer* values = _valuesBuffer.Get()) values->Release();
        if (Engine::ComputeBuffer* ranges = _gridCellRangesBuffer.Get()) ranges->Release();
        _valuesBuffer = {};
        _gridCellRangesBuffer = {};
    }

    Engine::Vector3Int GridSize() const noexcept { return _gridSize; }
    int CellCount() const noexcept { return _cellCount; }
    int MaxValuesPerCell() const noexcept { return _maxValuesPerCell; }
    Engine::ComputeBuffer* GridCellRangesBuffer() const noexcept { return _gridCellRangesBuffer.Get(); }
    Engine::ComputeBuffer* ValuesBuffer() const noexcept { return _valuesBuffer.Get(); }
    std::vector<GridCellRangeGPU>& GridCellRanges() noexcept { return _gridCellRangesArray; }

    Engine::Matrix4x4 LocalToWorldMatrix = Engine::Matrix4x4::identity();

private:
    // A side of 0 or less would make an empty or negative product pass as a size.
    static int CheckedCellCount(Engine::Vector3Int size) {
        if (size.x < 1 || size.y < 1 || size.z < 1)
            throw Engine::ArgumentOutOfRangeException("gridSize", "A GPU grid needs at least one cell along each axis.");
        return size.x * size.y * size.z;
    }

    int _maxValuesPerCell = 0;
    Engine::Vector3Int _gridSize;
    int _cellCount;
    Engine::Handle<Engine::ComputeBuffer> _gridCellRangesBuffer;
    std::vector<GridCellRangeGPU> _gridCellRangesArray;
    Engine::Handle<Engine::ComputeBuffer> _valuesBuffer;
};

} // namespace Verrin::GPUGrids
