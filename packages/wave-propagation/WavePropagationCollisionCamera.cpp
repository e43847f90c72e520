/*
 * Gives the camera on the same object a command buffer that targets a float texture, run after the
 * opaque geometry. Awake finds the camera and builds the buffer, OnEnable attaches it, and
 * OnDisable detaches and drops it. Without a camera each of these leaves the rendering alone.
 */
#include "packages/wave-propagation/WavePropagationCollisionCamera.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WavePropagation {

namespace {
// The camera's depth texture is ready after its opaque geometry.
constexpr Engine::CameraEvent kAfterDepth = Engine::CameraEvent::AfterForwardOpaque;
} // namespace

void WavePropagationCollisionCamera::Awake() {
    _camera = Engine::Handle<Engine::Camera>(sceneObject().GetComponent<Engine::Camera>());
    Build();
}

// The target's size is read from the camera here, so a later change of pixel size is picked up
// only by disabling and enabling again.
void WavePropagationCollisionCamera::Build() {
    Engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    auto* buffer = new Engine::CommandBuffer("Wave Propagation - Collision Depth");
    Engine::RenderTextureDescriptor descriptor;
    descriptor.width = camera->pixelWidth();
    descriptor.height = camera->pixelHeight();
    descriptor.colorFormat = Engine::RenderTextureFormat::RFloat;
    descriptor.depthBufferBits = 0;
    descriptor.sRGB = false;
    const Engine::ShaderPropertyId depth(_CONST_depthBufferPropertyName);
    // Bound as the global texture of its name while the buffer's run lasts.
    buffer->GetTemporaryRT(depth, descriptor);
    buffer->SetRenderTarget(depth);
    _commandBuffer = Engine::Handle<Engine::CommandBuffer>(buffer);
}

void WavePropagationCollisionCamera::OnEnable() {
    Engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    if (_commandBuffer.IsNull()) Build();
    camera->AddCommandBuffer(kAfterDepth, _commandBuffer.Get());
    // Adds the depth bit to the modes already set, and OnDisable clears that bit alone.
    camera->SetDepthTextureMode(camera->depthTextureMode() | Engine::DepthTextureMode::Depth);
}

void WavePropagationCollisionCamera::OnDisable() {
    Engine::Camera* camera = _camera.Get();
    if (Engine::CommandBuffer* buffer = _commandBuffer.Get()) {
        // Detached before its release, so the camera never holds a released buffer.
        if (camera != nullptr) camera->RemoveCommandBuffer(kAfterDepth, buffer);
        buffer->Release();
    }
    // The empty handle is what tells OnEnable to build anew.
    _commandBuffer = {};
    if (camera != nullptr)
        camera->SetDepthTextureMode(static_cast<Engine::DepthTextureMode>(static_cast<int32_t>(camera->depthTextureMode()) &
                                                                          ~static_cast<int32_t>(Engine::DepthTextureMode::Depth)));
}

} // namespace Verrin::WavePropagation
