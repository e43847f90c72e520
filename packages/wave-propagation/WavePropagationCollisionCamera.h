#pragma once
// On the water's collision camera: after the camera's depth texture, a command buffer takes a temporary
// target "_WavePropagationCollisionDepth" (the camera's pixel size, single-channel 32-bit float, linear;
// bound as the global texture of that name while the buffer runs) and makes it the target of the depth
// copy; the camera produces a depth texture while this is enabled. Disabling
// detaches and releases the copy's command buffer and stops the depth texture; enabling again builds a
// new buffer, so a camera switched off and on keeps feeding the water. Main thread.
#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WavePropagation {

class WavePropagationCollisionCamera : public Engine::SceneComponent {
public:
    static constexpr const char* _CONST_depthBufferPropertyName = "_WavePropagationCollisionDepth";

    Engine::CommandBuffer* commandBuffer() const { return _commandBuffer.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Build();

    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<Engine::CommandBuffer> _commandBuffer;
};

} // namespace Verrin::WavePropagation
