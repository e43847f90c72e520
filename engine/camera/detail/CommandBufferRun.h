#pragma once
// Runs a command buffer for the render step (at a camera event) or for Graphics (at once).
#include <optional>

#include "engine/camera/Camera.h"

namespace Engine::Detail {

void RunCommandBuffer(const CommandBuffer& buffer, std::optional<CameraEvent> event);

} // namespace Engine::Detail
