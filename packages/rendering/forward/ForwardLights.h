#pragma once
// The tiled forward lighting: once per camera and frame, PreSetup sizes a screen tile grid and depth bins
// for the camera and schedules the binning jobs (TilingJobs.h); SetupLights completes them, uploads the
// depth-bin and tile masks and records the lighting globals into a command buffer, which the caller runs.
// A shader lights a pixel with the items whose bit is set in both its tile and its depth bin. Items are
// the point and spot lights after the leading directional ones, then the capsule casters.
//
// Buffer formats (4096 words each, uploaded as 1024 four-component vectors): depth bins, per view v and
// bin b, 2 + wordsPerTile words from (v × binCount + b) × (2 + wordsPerTile): the light header, the
// capsule header (smallest item in the low 16 bits, largest in the high 16; empty 0x0000FFFF), then the
// item bits. Tiles, per view, row y (0 at the bottom) and column x, wordsPerTile words from
// ((v × tilesDown + y) × tilesAcross + x) × wordsPerTile. Main thread only; the jobs run on workers.
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/core/NativeArray.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/ComputeBuffer.h"
#include "packages/rendering/forward/ForwardMath.h"
#include "packages/rendering/forward/LightData.h"

namespace Verrin::ForwardRendering {

class ForwardLights {
public:
    static constexpr int MaxVisibleAdditionalLights = 8;
    static constexpr int LightsPerTile = 32;
    static constexpr int MaxZBinWords = 4096;
    static constexpr int MaxTileWords = 4096;

    ForwardLights();
    ~ForwardLights();
    ForwardLights(const ForwardLights&) = delete;
    ForwardLights& operator=(const ForwardLights&) = delete;

    // InvalidOperationException "Forward+ jobs have not completed yet." while the last chain runs.
    void PreSetup(const Engine::Camera& camera, const FrameData::LightData& lightData);
    void SetupLights(Engine::CommandBuffer& commandBuffer, const Engine::Camera& camera, const FrameData::LightData& lightData);
    // Completes the chain and frees the mask arrays and their GPU buffers.
    void Cleanup();

    static constexpr int AlignByteCount(int count, int align) { return align * ((count + align - 1) / align); }

    // This frame's layout, for tests and the benchmark.
    int lightCount() const noexcept { return m_LightCount; }
    int directionalLightCount() const noexcept { return m_DirectionalLightCount; }
    int wordsPerTile() const noexcept { return m_WordsPerTile; }
    int tileWidth() const noexcept { return m_ActualTileWidth; }
    Math::int2 tileResolution() const noexcept { return m_TileResolution; }
    int binCount() const noexcept { return m_BinCount; }
    float zBinScale() const noexcept { return m_ZBinScale; }
    float zBinOffset() const noexcept { return m_ZBinOffset; }
    const Engine::NativeArray<uint32_t>& zBins() const noexcept { return m_ZBins; }
    const Engine::NativeArray<uint32_t>& tileMasks() const noexcept { return m_TileMasks; }
    Engine::ComputeBuffer* zBinsBuffer() const { return m_ZBinsBuffer.Get(); }
    Engine::ComputeBuffer* tileMasksBuffer() const { return m_TileMasksBuffer.Get(); }

private:
    void CreateForwardPlusBuffers();
    void DisposeForwardPlusBuffers();
    static void GetViewParams(const Engine::Camera& camera, const Engine::Matrix4x4& projection, float& viewPlaneBottom,
                              float& viewPlaneTop, Math::float4& viewToViewportScaleBias);
    void SetupShaderLightConstants(Engine::CommandBuffer& cmd, const FrameData::LightData& lightData);
    void SetupMainLightConstants(Engine::CommandBuffer& cmd, const FrameData::LightData& lightData);
    void SetupAdditionalLightConstants(Engine::CommandBuffer& cmd, const FrameData::LightData& lightData);
    void SetupShadowCastersConstants(Engine::CommandBuffer& cmd, const FrameData::LightData& lightData);
    static void InitializeLightConstants(const FrameData::LightData& lightData, int index, Engine::Vector4& position,
                                         Engine::Vector4& color, Engine::Vector4& attenuation,
                                         Engine::Vector4& spotDirection, Engine::Vector4& occlusionProbeChannels);

    int m_zBinsBufferId, m_tilesBufferId, m_AdditionalLightsBufferId, m_AdditionalLightsIndicesId,
        m_CapsuleShadowCastersBufferId, m_CapsuleShadowMaxDistanceId;
    int m_FPParams0Id, m_FPParams1Id, m_FPParams2Id, m_MainLightPositionId, m_MainLightColorId,
        m_MainLightOcclusionProbesId, m_AdditionalLightsCountId;
    bool m_UseStructuredBuffer = true;
    bool m_UseForwardPlus = true;
    int m_DirectionalLightCount = 0;
    int m_LightCount = 0;
    int m_ActualTileWidth = 8;
    Math::int2 m_TileResolution;
    Engine::JobHandle m_CullingHandle;
    Engine::NativeArray<uint32_t> m_ZBins;
    Engine::Handle<Engine::ComputeBuffer> m_ZBinsBuffer;
    Engine::NativeArray<uint32_t> m_TileMasks;
    Engine::Handle<Engine::ComputeBuffer> m_TileMasksBuffer;
    int m_WordsPerTile = 0;
    float m_ZBinScale = 0.0f;
    float m_ZBinOffset = 0.0f;
    int m_BinCount = 0;
};

} // namespace Verrin::ForwardRendering
