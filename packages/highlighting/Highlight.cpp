/*
 * Keeps one command buffer of draws in step with a renderer list, and attaches it to or detaches
 * it from cameras. Recording, attaching and colouring are separate steps: the buffer holds the
 * draws, while the colour lives in the renderers' property blocks, so a colour change needs no new
 * recording. The camera map is the manager's, held by reference, and must outlive the highlight.
 */
#include "packages/highlighting/Highlight.h"

#include "engine/camera/Camera.h"
#include "engine/core/EngineState.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/highlighting/NoHighlighting.h"

namespace {

const Engine::ShaderPropertyId& HighlightColorNameID() {
    static const Engine::ShaderPropertyId id(Highlight::HighlightColorName);
    return id;
}

// The scratch block every colour change reads and writes through.
struct PropertyBlockState {
    Engine::MaterialPropertyBlock block;
};
Engine::MaterialPropertyBlock& PropertyBlock() {
    return Engine::EngineState::Get<PropertyBlockState>(Engine::TeardownRank::LiveObjects).block;
}

// Draws per renderer: a skinned mesh's or a mesh filter's sub-meshes (none without a mesh), else one.
int SubMeshDraws(Engine::Renderer& renderer) {
    if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(&renderer)) {
        const Engine::Mesh* mesh = skinned->sharedMesh();
        return mesh != nullptr ? mesh->subMeshCount() : 0;
    }
    if (dynamic_cast<Engine::MeshRenderer*>(&renderer) != nullptr)
        if (const auto* filter = renderer.GetComponent<Engine::MeshFilter>()) {
            const Engine::Mesh* mesh = filter->sharedMesh();
            return mesh != nullptr ? mesh->subMeshCount() : 0;
        }
    // A mesh renderer without a mesh filter and other renderer kinds get one draw, of sub-mesh 0.
    return 1;
}

} // namespace

Highlight::Highlight(HighlightManager::RendererList renderers, Engine::Material* highlightMaterial,
                     const HighlightManager::CameraMap& cameras, Engine::Color color, VisionMask visionMask)
    : Object(BufferName), _renderers(std::move(renderers)), _highlightMaterial(highlightMaterial), _cameras(cameras),
      _commandBuffer(new Engine::CommandBuffer(BufferName)), _visionMask(visionMask) {
    // Recorded first so that the cameras receive a filled buffer.
    RecordDraws();
    SetIsEnabled(true);
    SetColor(color);
}

void Highlight::RecordDraws() {
    Engine::CommandBuffer* buffer = _commandBuffer.Get();
    Engine::Material* material = _highlightMaterial.Get();
    if (buffer == nullptr) return;
    // Cleared before the material check, so recording again without a material leaves the buffer
    // empty instead of keeping old draws.
    buffer->Clear();
    if (material == nullptr) return;
    for (const auto& handle : _renderers) {
        Engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr || renderer->GetComponent<Verrin::Highlighting::NoHighlighting>() != nullptr) continue;
        const int draws = SubMeshDraws(*renderer);
        for (int subMesh = 0; subMesh < draws; ++subMesh) buffer->DrawRenderer(renderer, material, subMesh);
    }
}

bool Highlight::ShownTo(VisionMask cameraMask) const noexcept {
    // True when the camera has no bit the highlight lacks. Camera 1 against highlight 3 gives 1 &
    // ~3 = 0, shown; camera 3 against highlight 1 gives 2, not shown. A camera mask of 0 passes
    // for any highlight.
    return static_cast<int32_t>(cameraMask & ~_visionMask) == 0;
}

void Highlight::SetIsEnabled(bool enabled) {
    if (enabled == _isEnabled) return;
    _isEnabled = enabled;
    Engine::CommandBuffer* buffer = _commandBuffer.Get();
    if (buffer == nullptr) return;
    for (const auto& [handle, mask] : _cameras) {
        Engine::Camera* camera = handle.Get();
        if (camera == nullptr || !ShownTo(mask)) continue;
        if (enabled)
            camera->AddCommandBuffer(Engine::CameraEvent::AfterForwardOpaque, buffer);
        else
            camera->RemoveCommandBuffer(Engine::CameraEvent::AfterForwardOpaque, buffer);
    }
}

void Highlight::SetColor(Engine::Color color) {
    _color = color;
    Engine::MaterialPropertyBlock& block = PropertyBlock();
    for (const auto& handle : _renderers) {
        Engine::Renderer* renderer = handle.Get();
        if (renderer == nullptr) continue;
        // Reads the renderer's own block first so that properties others set there survive the
        // write; the scratch block is refilled for each renderer.
        renderer->GetPropertyBlock(block);
        block.SetColor(HighlightColorNameID(), color);
        renderer->SetPropertyBlock(block);
    }
}

void Highlight::UpdateFadeColor(float alpha) {
    Engine::Color color = _color;
    color.a = alpha;
    // Going through SetColor also stores the new alpha in _color, where a fade reads it back.
    SetColor(color);
}

void Highlight::UpdateRenderers(HighlightManager::RendererList renderers) {
    _renderers = std::move(renderers);
    RecordDraws();
    SetColor(_color);
    if (_isEnabled) {
        // Both calls are needed, since SetIsEnabled(true) alone would return early. Cameras
        // registered since the last switch also get the buffer here if their mask allows it.
        SetIsEnabled(false);
        SetIsEnabled(true);
    }
}

void Highlight::OnObjectDestroy() {
    // Detached before the release, so that the registered cameras let go of the buffer first.
    SetIsEnabled(false);
    if (Engine::CommandBuffer* buffer = _commandBuffer.Get()) buffer->Release();
}
