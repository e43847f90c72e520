#pragma once
// A test's window on the rendering history. The engine keeps only the latest rendering state
// (RenderStep::frameRenders, GL::draws), as a device does; while a recorder lives it also keeps every
// camera render, every immediate draw and every mesh draw from code, oldest first, up to `capacity` of each. Past that the oldest
// go and are counted, so a long run under a recorder stays bounded too. Recorders may nest; each sees
// what happens while it lives. Main thread only.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/camera/Camera.h"
#include "engine/camera/GL.h"
#include "engine/camera/Graphics.h"

namespace Engine {

namespace Detail {
struct RenderRecords;
}

class RenderRecorder {
public:
    static constexpr std::size_t DefaultCapacity = 4096;

    // ArgumentOutOfRangeException for a capacity of 0.
    explicit RenderRecorder(std::size_t capacity = DefaultCapacity);
    ~RenderRecorder();
    RenderRecorder(const RenderRecorder&) = delete;
    RenderRecorder& operator=(const RenderRecorder&) = delete;

    const std::deque<CameraRender>& renders() const noexcept { return _renders; }
    const std::deque<GLDraw>& draws() const noexcept { return _draws; }
    const std::deque<MeshDraw>& meshDraws() const noexcept { return _meshDraws; }
    // How many of each were dropped to stay within the capacity.
    int64_t droppedRenders() const noexcept { return _droppedRenders; }
    int64_t droppedDraws() const noexcept { return _droppedDraws; }
    int64_t droppedMeshDraws() const noexcept { return _droppedMeshDraws; }
    std::size_t capacity() const noexcept { return _capacity; }
    // Forgets what was kept and the dropped counts.
    void Clear() noexcept;

private:
    friend struct Detail::RenderRecords;
    std::size_t _capacity;
    std::deque<CameraRender> _renders;
    std::deque<GLDraw> _draws;
    std::deque<MeshDraw> _meshDraws;
    int64_t _droppedRenders = 0;
    int64_t _droppedDraws = 0;
    int64_t _droppedMeshDraws = 0;
};

} // namespace Engine
