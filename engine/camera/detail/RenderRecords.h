#pragma once
// Hands what the render step and GL record to the attached RenderRecorders. Cheap without any.
#include "engine/camera/RenderRecorder.h"

namespace Engine::Detail {

struct RenderRecords {
    // Some recorder is attached.
    static bool Active() noexcept;
    static void Add(const CameraRender& render);
    static void Add(const GLDraw& draw);
    static void Add(const MeshDraw& draw);
    static void Attach(RenderRecorder& recorder);
    static void Detach(RenderRecorder& recorder) noexcept;
};

} // namespace Engine::Detail
