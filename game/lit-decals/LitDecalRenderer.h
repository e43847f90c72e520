#pragma once
// Paint layers over one renderer's surface, in its texture space: an albedo layer, a packed layer
// (normal, smoothness, mask) and a wet map, each with a ping-pong twin. Decals are projected into both
// paint layers at once, whole textures or full-screen passes copied in, and wet planes mark what lies
// below them as wet; wet areas dry, smear and fade for a while after the last wet plane.
//
// Every operation saves the active render target, refills the one command buffer "Lit Decal Renderer",
// runs it at once and restores the target, so the next operation of the same frame sees the result.
// The renderer reads the layers through its property block ("_DecalAlbedo", "_DecalPacked", "_WetMap").
//
// Timing: mips of the paint layers are made again in LateUpdate when they changed; the wet window is
// _dryDuration + 1 s of scaled game time after the last wet plane, and within it drying and fading
// move in whole 1/256 steps (one step of an 8-bit channel), the rest carried to later frames.
//
// DecalChangedEvent is raised after Clear, FullBlit, Project, the layers' creation and each wet plane;
// what a listener throws is logged and the operation stays done. Main thread only.
#include <array>
#include <memory>
#include <string>

#include "engine/camera/CommandBuffer.h"
#include "engine/camera/PostProcessing.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/rendering/ApplyWetPlaneLitDecalEvent.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

class LitDecalRenderer : public Engine::SceneComponent {
public:
    static constexpr const char* CommandBufferName = "Lit Decal Renderer";
    static constexpr const char* DefaultBlitShader = "Hidden/LitDecalBlit";
    // Passes of the blit shader.
    static constexpr int CopyPass = 0, WetPlanePass = 2, DryPass = 3, SmearPass = 4;
    // The resolution of an 8-bit channel: drying and fading never apply less than one step of it.
    static constexpr float Step = 1.0f / 256.0f;

    LitDecalRenderer() = default;
    // A copy takes the settings; its layers are its own, made when it wakes.
    LitDecalRenderer(const LitDecalRenderer& other);

    // Clears both albedo and both packed textures and the current wet map to transparent black.
    void Clear();
    // Copies whole textures into both layers; a missing one copies transparent black.
    void FullBlit(const Engine::Texture2D* albedoTexture, const Engine::Texture2D* packedTexture,
                  float smoothnessMultiplier);
    // A full-screen triangle through the caller's material and pass into both layers.
    // ArgumentNullException for a null material.
    void FullBlit(Engine::Material* material, int pass, const Engine::MaterialPropertyBlock* propertyBlock);
    // Paints one decal: the mesh is drawn in texture space with "_DecalMatrix" = worldToDecalMatrix x
    // the mesh's object-to-world (a skinned mesh's is its root bone's pose at unit scale).
    // ArgumentNullException for a null material; nothing is drawn while the renderer has no mesh.
    void Project(Engine::Material* decalMaterial, const Engine::Matrix4x4& worldToDecalMatrix);
    // The decal box at position, rotation and scale, inverted.
    void Project(Engine::Material* decalMaterial, Engine::Vector3 position, Engine::Quaternion rotation,
                 Engine::Vector3 scale);

    Engine::CallbackList<void()>& DecalChangedEvent() noexcept { return _decalChangedEvent; }

    // Editor data.
    void SetResolution(int resolution) noexcept { _resolution = resolution; }
    void SetWetMapResolution(int resolution) noexcept { _wetMapResolution = resolution; }
    void SetBlitShader(std::string shaderName) { _blitShader = std::move(shaderName); }
    void SetDryDuration(float seconds) noexcept { _dryDuration = seconds; }
    void SetWetFadeDuration(float seconds) noexcept { _wetFadeDuration = seconds; }
    void SetWetSmearMap(Engine::Texture2D* map) { _wetSmearMap = map; }

    // The layers and what draws them, for tests and tools (null before creation).
    Engine::RenderTexture* AlbedoTexture() const { return _albedoTexture.Get(); }
    Engine::RenderTexture* PongAlbedoTexture() const { return _pongAlbedoTexture.Get(); }
    Engine::RenderTexture* PackedTexture() const { return _packedTexture.Get(); }
    Engine::RenderTexture* PongPackedTexture() const { return _pongPackedTexture.Get(); }
    Engine::RenderTexture* WetMap() const { return _wetMap.Get(); }
    Engine::RenderTexture* PongWetMap() const { return _pongWetMap.Get(); }
    Engine::Texture2D* ClearTexture() const { return _clearTexture.Get(); }
    Engine::CommandBuffer* CommandBuffer() const { return _commandBuffer.Get(); }
    Engine::Material* BlitMaterial() const { return _blitMaterial.Get(); }
    Engine::Material* BlitSheetMaterial() const;
    Engine::Renderer* PaintedRenderer() const { return _renderer.Get(); }
    ::Verrin::Entities::Entity WetPlaneTarget() const noexcept { return _entity; }
    bool TexturesDirty() const noexcept { return _texturesDirty; }
    double TimeWetMapUpdated() const noexcept { return _timeWetMapUpdated; }
    float DryingBuildUp() const noexcept { return _dryingBuildUp; }
    float WetFadeBuildUp() const noexcept { return _wetFadeBuildUp; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    friend void RegisterLitDecalFieldTables();

    void Create();
    void BindTextures();
    // Reads the renderer's block, lets `change` set values, writes it back.
    template <class F>
    void ChangePropertyBlock(F&& change);
    void OnWetPlane(::Verrin::Rendering::ApplyWetPlaneLitDecalEvent& wetPlane);
    void ApplyWetPlane(const ::Verrin::Rendering::ApplyWetPlaneLitDecalEvent& wetPlane);
    void RefreshWetMap(float deltaTime);
    void RegenerateMips();
    void RaiseDecalChanged();
    // The renderer's mesh and its object-to-world for painting; null without one.
    Engine::Mesh* PaintedMesh(Engine::Matrix4x4& objectToWorld) const;
    std::array<Engine::RenderTexture*, 2> Targets() const;
    void SetTextureSpaceProjection(Engine::CommandBuffer& buffer) const;
    Engine::PropertySheet& BlitSheet();
    void ReleaseAll();

    // Settings.
    int _resolution = 1024;
    int _wetMapResolution = 512;
    std::string _blitShader = DefaultBlitShader;
    float _dryDuration = 15.0f;
    Engine::Handle<Engine::Texture2D> _wetSmearMap;
    float _wetSmearMapTiling = 1.0f;
    float _wetSmearAmount = 0.001f;
    float _wetSmearPower = 6.0f;
    float _wetFadeDuration = 2.5f;

    // Found when created.
    Engine::Handle<Engine::Renderer> _renderer;
    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _listenedEntity;

    // Run-time state.
    Engine::Handle<Engine::RenderTexture> _albedoTexture, _pongAlbedoTexture;
    Engine::Handle<Engine::RenderTexture> _packedTexture, _pongPackedTexture;
    Engine::Handle<Engine::RenderTexture> _wetMap, _pongWetMap;
    std::array<Engine::Handle<Engine::RenderTexture>, 2> _multiTargets;
    Engine::Handle<Engine::CommandBuffer> _commandBuffer;
    std::unique_ptr<Engine::PropertySheetFactory> _sheetFactory;
    Engine::Handle<Engine::Material> _blitMaterial;
    Engine::MaterialPropertyBlock _propertyBlock;
    Engine::Handle<Engine::Texture2D> _clearTexture;
    bool _texturesDirty = false;
    double _timeWetMapUpdated = -1000.0;
    float _dryingBuildUp = 0.0f;
    float _wetFadeBuildUp = 0.0f;
    Engine::CallbackList<void()> _decalChangedEvent;
};

} // namespace Verrin::WildWeave::Rendering::LitDecal
