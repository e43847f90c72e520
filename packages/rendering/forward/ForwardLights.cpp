/*
 * Sorts local lights and capsule shadow casters into screen tiles and depth bins, and hands the
 * result to the shaders. PreSetup derives the tile and bin layout from the camera and schedules
 * jobs that fill m_ZBins and m_TileMasks. SetupLights waits for those jobs, uploads both arrays
 * and records the layout and light constants in the command buffer. It reads the layout fields
 * PreSetup left behind, so the two must run in that order with the same camera and light data.
 * Between them the arrays belong to the jobs and must not be touched.
 */
#include "packages/rendering/forward/ForwardLights.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "packages/rendering/forward/Fixed2.h"
#include "packages/rendering/forward/RenderingCore.h"
#include "packages/rendering/forward/ShaderData.h"
#include "packages/rendering/forward/ShaderInput.h"
#include "packages/rendering/forward/TilingJobs.h"

namespace Verrin::ForwardRendering {

using Engine::Allocator;
using Engine::JobHandle;
using Engine::JobSystem;
using Engine::NativeArray;
using Engine::Vector4;
using Math::float2;
using Math::float4;
using Memory::Fixed2;
using ShaderLibrary::ShaderInput::LightData;

namespace {

// An array that was not created gives an empty one, so light data without lights or casters needs
// no special case in the callers. SpanOrEmpty does the same for spans.
template <class T>
NativeArray<T> SubArrayOrEmpty(const NativeArray<T>& array, int start, int length) {
    if (!array.IsCreated()) return {};
    return array.GetSubArray(start, length);
}

template <class T>
std::span<const T> SpanOrEmpty(const NativeArray<T>& array) {
    if (!array.IsCreated()) return {};
    return array.AsSpan();
}

} // namespace

ForwardLights::ForwardLights()
    : m_zBinsBufferId(Engine::Shader::PropertyToID("urp_ZBins")),
      m_tilesBufferId(Engine::Shader::PropertyToID("urp_Tiles")),
      m_AdditionalLightsBufferId(Engine::Shader::PropertyToID("_AdditionalLightsBuffer")),
      m_AdditionalLightsIndicesId(Engine::Shader::PropertyToID("_AdditionalLightsIndices")),
      m_CapsuleShadowCastersBufferId(Engine::Shader::PropertyToID("_CapsuleShadowCasters")),
      m_CapsuleShadowMaxDistanceId(Engine::Shader::PropertyToID("_CapsuleShadowMaxDistance")),
      m_FPParams0Id(Engine::Shader::PropertyToID("_FPParams0")),
      m_FPParams1Id(Engine::Shader::PropertyToID("_FPParams1")),
      m_FPParams2Id(Engine::Shader::PropertyToID("_FPParams2")),
      m_MainLightPositionId(Engine::Shader::PropertyToID("_MainLightPosition")),
      m_MainLightColorId(Engine::Shader::PropertyToID("_MainLightColor")),
      m_MainLightOcclusionProbesId(Engine::Shader::PropertyToID("_MainLightOcclusionProbes")),
      m_AdditionalLightsCountId(Engine::Shader::PropertyToID("_AdditionalLightsCount")) {
    CreateForwardPlusBuffers();
}

// The jobs write into the two native arrays, so they have to finish before the arrays are freed.
// The GPU buffers are released through Cleanup.
ForwardLights::~ForwardLights() {
    m_CullingHandle.Complete();
    if (m_ZBins.IsCreated()) m_ZBins.Dispose();
    if (m_TileMasks.IsCreated()) m_TileMasks.Dispose();
}

void ForwardLights::CreateForwardPlusBuffers() {
    m_ZBins = NativeArray<uint32_t>(MaxZBinWords, Allocator::Persistent);
    // One Vector4 holds four 32-bit words, so a quarter as many elements covers the native array,
    // provided the word count is a multiple of four. The tile buffer follows the same rule.
    auto* zBins = new Engine::ComputeBuffer(MaxZBinWords / 4, static_cast<int>(sizeof(Vector4)));
    zBins->SetName("Z-Bin Buffer");
    m_ZBinsBuffer = Engine::Handle<Engine::ComputeBuffer>(zBins);
    m_TileMasks = NativeArray<uint32_t>(MaxTileWords, Allocator::Persistent);
    auto* tiles = new Engine::ComputeBuffer(MaxTileWords / 4, static_cast<int>(sizeof(Vector4)));
    tiles->SetName("Tile Buffer");
    m_TileMasksBuffer = Engine::Handle<Engine::ComputeBuffer>(tiles);
}

// The caller must make sure that no job still uses the arrays: Cleanup waits for them and PreSetup
// checks. Whatever is already gone is skipped.
void ForwardLights::DisposeForwardPlusBuffers() {
    if (m_ZBins.IsCreated()) m_ZBins.Dispose();
    if (m_TileMasks.IsCreated()) m_TileMasks.Dispose();
    if (Engine::ComputeBuffer* b = m_ZBinsBuffer.Get()) b->Release();
    if (Engine::ComputeBuffer* b = m_TileMasksBuffer.Get()) b->Release();
    m_ZBinsBuffer = {};
    m_TileMasksBuffer = {};
}

// PreSetup creates the buffers again if it is called after this.
void ForwardLights::Cleanup() {
    m_CullingHandle.Complete();
    DisposeForwardPlusBuffers();
}

// Finds the view's bottom and top edges on the plane at unit depth (perspective) or in view units
// (orthographic), and the scale and bias that map such a position to 0..1. For a centred
// projection with m00 = 1 and m11 = 2 the edges are -0.5 and 0.5 and the result is {0.5, 1, 0.5,
// 0.5}; the top edge then maps to 0.5 * 1 + 0.5 = 1.
void ForwardLights::GetViewParams(const Engine::Camera& camera, const Engine::Matrix4x4& projection,
                                  float& viewPlaneBottom, float& viewPlaneTop, float4& viewToViewportScaleBias) {
    // An off-centre perspective projection keeps its shift in the third column, which is
    // multiplied by the negative view z, while an orthographic one keeps it in the fourth.
    // Negating the latter lets both cases share the formulas below.
    const float2 center = camera.orthographic() ? float2{-projection.m03, -projection.m13}
                                                : float2{projection.m02, projection.m12};
    const float m00 = projection.m00;
    const float m11 = projection.m11;
    viewPlaneBottom = center.y / m11 - 1.0f / m11;
    viewPlaneTop = center.y / m11 + 1.0f / m11;
    viewToViewportScaleBias = {m00 * 0.5f, m11 * 0.5f, 0.5f - center.x * 0.5f, 0.5f - center.y * 0.5f};
}

// Computes the layout for this camera, then schedules the chain: depth ranges first, then
// z-binning alongside tiling and mask expansion. It returns while jobs may still be running;
// SetupLights collects them.
void ForwardLights::PreSetup(const Engine::Camera& camera, const FrameData::LightData& lightData) {
    // Throws instead of waiting, because the code below clears or frees arrays that running jobs
    // would still be writing.
    if (!m_CullingHandle.IsCompleted())
        throw Engine::InvalidOperationException("Forward+ jobs have not completed yet.");

    if (!m_TileMasks.IsCreated() || m_TileMasks.Length() != MaxTileWords) {
        DisposeForwardPlusBuffers();
        CreateForwardPlusBuffers();
    } else {
        // The arrays are reused and later uploaded whole, so words from the previous layout have
        // to be cleared.
        std::fill_n(m_ZBins.AsSpan().data(), MaxZBinWords, 0u);
        std::fill_n(m_TileMasks.AsSpan().data(), MaxTileWords, 0u);
    }

    const int pixelWidth = camera.pixelWidth();
    const int pixelHeight = camera.pixelHeight();
    const bool stereo = camera.stereoEnabled();
    const int viewCount = stereo ? 2 : 1;
    const bool orthographic = camera.orthographic();

    const std::span<const Engine::VisibleLight> visible = SpanOrEmpty(lightData.visibleLights);
    int directional = 0;
    // Relies on directional lights coming first in the list. The count stops at the first other
    // type, and everything after it is treated as a local light.
    while (directional < static_cast<int>(visible.size()) &&
           visible[static_cast<std::size_t>(directional)].lightType == Engine::LightType::Directional)
        ++directional;
    m_LightCount = static_cast<int>(visible.size()) - directional;
    // The main light has its own constants and is left out of the count. With 6 visible lights, 2
    // of them directional, and a main light, m_LightCount is 4 and m_DirectionalLightCount is 1;
    // without a main light the latter is 2.
    m_DirectionalLightCount = directional > 0 && lightData.mainLightIndex != -1 ? directional - 1 : directional;
    const NativeArray<Engine::VisibleLight> lights = SubArrayOrEmpty(lightData.visibleLights, directional, m_LightCount);
    const NativeArray<CapsuleShadowCaster>& casters = lightData.capsuleShadowCasters;
    const int casterCount = casters.IsCreated() ? casters.Length() : 0;

    const int itemsPerTile = m_LightCount + casterCount;
    // Each light or caster takes one bit of a tile's mask, rounded up to whole words: 40 items
    // need 2 words, 0 items need none.
    m_WordsPerTile = (itemsPerTile + 31) / 32;

    m_ActualTileWidth = 8;
    const auto tilesFor = [&](int width) {
        // Rounds up, so a partly covered tile at the edge counts: 1080 pixels at width 16 give 68
        // tiles.
        return Math::int2{(pixelWidth + width - 1) / width, (pixelHeight + width - 1) / width};
    };
    // Doubles the tile width until the masks of all views fit the fixed buffer. At 1920 x 1080
    // with one word per tile and one view, width 8 needs 240 * 135 = 32400 words and width 16
    // needs 120 * 68 = 8160. The first factor is widened to 64 bits so the product cannot overflow
    // an int.
    while (true) {
        const Math::int2 tiles = tilesFor(m_ActualTileWidth);
        if (static_cast<int64_t>(tiles.x) * m_WordsPerTile * tiles.y * viewCount <= MaxTileWords) break;
        m_ActualTileWidth *= 2;
    }
    m_TileResolution = tilesFor(m_ActualTileWidth);

    const float near = camera.nearClipPlane();
    const float far = camera.farClipPlane();
    // In stereo the bin words are split evenly between the two views.
    const float budget = static_cast<float>(MaxZBinWords / viewCount);
    // A bin's record is a header followed by one mask as long as a tile's.
    const float recordWords = static_cast<float>(m_WordsPerTile + Tiling::ZBinningJob::headerLength);
    if (orthographic) {
        // Spreads the bins evenly over the depth range so that their records fill the budget. With
        // 1000 words, 4 per record, near 0 and far 100, the scale is 2.5 and there are 250 bins.
        m_ZBinScale = budget / ((far - near) * recordWords);
        m_ZBinOffset = -near * m_ZBinScale;
        m_BinCount = Math::ToInt(far * m_ZBinScale + m_ZBinOffset);
    } else {
        // Perspective bins are even in log2 of depth, so near ones are thinner; near must be above
        // zero. With near 0.25, far 64, 1024 words and 4 per record, the logs are -2 and 6, the
        // scale is 1024 / (8 * 4) = 32 and the offset 64. That gives 256 bins, 32 per doubling of
        // depth, and depth 1 falls into bin 64.
        const float logNear = std::log2(near);
        const float logFar = std::log2(far);
        m_ZBinScale = budget / ((logFar - logNear) * recordWords);
        m_ZBinOffset = -logNear * m_ZBinScale;
        m_BinCount = Math::ToInt(logFar * m_ZBinScale + m_ZBinOffset);
    }
    // Keeps a degenerate depth range from giving a negative count to the batch calculation.
    m_BinCount = std::max(m_BinCount, 0);

    using Eye = Engine::Camera::StereoscopicEye;
    // Without stereo both slots hold the same matrix, so code that reads slot 1 still finds a
    // valid one.
    const Fixed2<Engine::Matrix4x4> worldToViews =
        stereo ? Fixed2<Engine::Matrix4x4>(camera.GetStereoViewMatrix(Eye::Left), camera.GetStereoViewMatrix(Eye::Right))
               : Fixed2<Engine::Matrix4x4>(camera.worldToCameraMatrix(), camera.worldToCameraMatrix());
    const Fixed2<Engine::Matrix4x4> projections =
        stereo ? Fixed2<Engine::Matrix4x4>(camera.GetStereoProjectionMatrix(Eye::Left),
                                           camera.GetStereoProjectionMatrix(Eye::Right))
               : Fixed2<Engine::Matrix4x4>(camera.projectionMatrix(), camera.projectionMatrix());

    // Holds the entries of the lights for all views, followed by those of the casters. With 3
    // lights, 2 casters and 2 views there are 10 entries, and the casters start at 6.
    NativeArray<float2> minMaxZs(itemsPerTile * viewCount, Allocator::TempJob);

    Tiling::LightMinMaxZJob lightMinMaxZJob{worldToViews, lights, SubArrayOrEmpty(minMaxZs, 0, m_LightCount * viewCount)};
    const JobHandle lightMinMaxZHandle = JobSystem::ScheduleParallelFor(
        m_LightCount * viewCount, 32, [lightMinMaxZJob](int32_t i) { lightMinMaxZJob.Execute(i); });

    Tiling::CapsuleShadowMinMaxZJob capsuleMinMaxZJob{
        worldToViews, casters, lightData.shadowsMaxDistanceMultiplier,
        SubArrayOrEmpty(minMaxZs, m_LightCount * viewCount, casterCount * viewCount)};
    // The two depth-range jobs write separate parts of the array. Chaining them makes this one
    // handle stand for both, and the later jobs depend on it alone.
    const JobHandle capsuleMinMaxZHandle = JobSystem::ScheduleParallelFor(
        casterCount * viewCount, 32, [capsuleMinMaxZJob](int32_t i) { capsuleMinMaxZJob.Execute(i); },
        lightMinMaxZHandle);

    // Rounds up so that a last, partly filled batch still runs. Each view gets its own set of
    // batches.
    const int batchCount = (m_BinCount + Tiling::ZBinningJob::batchSize - 1) / Tiling::ZBinningJob::batchSize;
    Tiling::ZBinningJob zBinningJob;
    zBinningJob.bins = m_ZBins;
    zBinningJob.minMaxZs = minMaxZs;
    zBinningJob.zBinScale = m_ZBinScale;
    zBinningJob.zBinOffset = m_ZBinOffset;
    zBinningJob.binCount = m_BinCount;
    zBinningJob.wordsPerTile = m_WordsPerTile;
    zBinningJob.lightCount = m_LightCount;
    zBinningJob.shadowCasterCount = casterCount;
    zBinningJob.batchCount = batchCount;
    zBinningJob.viewCount = viewCount;
    zBinningJob.isOrthographic = orthographic;
    const JobHandle zBinningHandle = JobSystem::ScheduleParallelFor(
        batchCount * viewCount, 1, [zBinningJob](int32_t i) { zBinningJob.Execute(i); }, capsuleMinMaxZHandle);

    // Waits for the depth ranges only; z-binning may go on running.
    capsuleMinMaxZHandle.Complete();

    Fixed2<float> viewPlaneBottoms, viewPlaneTops;
    Fixed2<float4> scaleBiases;
    // Fills both slots even for a single view, where the projections are equal.
    for (int view = 0; view < 2; ++view)
        GetViewParams(camera, projections[view], viewPlaneBottoms[view], viewPlaneTops[view], scaleBiases[view]);

    // Reserves one range per tile row plus one more, counted at 4 bytes each, and pads the block
    // to 128 bytes so that items written in parallel stay off each other's cache lines. With 68
    // rows, 69 * 4 = 276 bytes are padded to 384, which is 96 ranges.
    const int rangesPerItem = AlignByteCount((1 + m_TileResolution.y) * 4, 128) / 4;
    NativeArray<Tiling::InclusiveRange> tileRanges(rangesPerItem * itemsPerTile * viewCount, Allocator::TempJob);

    Tiling::TilingJob tilingJob;
    tilingJob.lights = lights;
    tilingJob.shadowCasters = casters;
    tilingJob.shadowDistanceMultiplier = lightData.shadowsMaxDistanceMultiplier;
    tilingJob.tileRanges = tileRanges;
    tilingJob.itemsPerTile = itemsPerTile;
    tilingJob.rangesPerItem = rangesPerItem;
    tilingJob.worldToViews = worldToViews;
    // This is the exact, fractional tile count (1080 / 16 = 67.5), while tileCount holds the
    // rounded-up one (68).
    tilingJob.tileScale = {static_cast<float>(pixelWidth) / static_cast<float>(m_ActualTileWidth),
                           static_cast<float>(pixelHeight) / static_cast<float>(m_ActualTileWidth)};
    tilingJob.tileScaleInv = {static_cast<float>(m_ActualTileWidth) / static_cast<float>(pixelWidth),
                              static_cast<float>(m_ActualTileWidth) / static_cast<float>(pixelHeight)};
    tilingJob.viewPlaneBottoms = viewPlaneBottoms;
    tilingJob.viewPlaneTops = viewPlaneTops;
    tilingJob.viewToViewportScaleBiases = scaleBiases;
    tilingJob.tileCount = m_TileResolution;
    tilingJob.near = near;
    tilingJob.isOrthographic = orthographic;
    const JobHandle tilingHandle = JobSystem::ScheduleParallelFor(
        itemsPerTile * viewCount, 1,
        [tilingJob](int32_t i) {
            // The captured job is const inside the lambda, so Execute works on a copy. Parallel
            // iterations thus share no working fields.
            Tiling::TilingJob run = tilingJob;
            run.Execute(i);
        },
        capsuleMinMaxZHandle);

    Tiling::TileRangeExpansionJob expansionJob;
    expansionJob.tileRanges = tileRanges;
    expansionJob.tileMasks = m_TileMasks;
    expansionJob.rangesPerItem = rangesPerItem;
    expansionJob.itemsPerTile = itemsPerTile;
    expansionJob.wordsPerTile = m_WordsPerTile;
    expansionJob.tileResolution = m_TileResolution;
    // Runs one iteration per tile row and view, after tiling has written the ranges it reads.
    const JobHandle expansionHandle = JobSystem::ScheduleParallelFor(
        m_TileResolution.y * viewCount, 1, [expansionJob](int32_t i) { expansionJob.Execute(i); }, tilingHandle);

    // Each temporary array is freed by a job that follows its last reader: z-binning for minMaxZs,
    // expansion for tileRanges. The combined handle therefore covers the whole chain, and
    // completing it is enough before touching m_ZBins or m_TileMasks.
    m_CullingHandle = JobHandle::CombineDependencies(minMaxZs.Dispose(zBinningHandle), tileRanges.Dispose(expansionHandle));
    // Starts the queued jobs now instead of leaving them until something waits on the handle.
    JobHandle::ScheduleBatchedJobs();
}

void ForwardLights::SetupLights(Engine::CommandBuffer& cmd, const Engine::Camera& camera,
                                const FrameData::LightData& lightData) {
    // Must come before the uploads, which read the arrays the jobs write.
    m_CullingHandle.Complete();
    if (Engine::ComputeBuffer* zBins = m_ZBinsBuffer.Get()) zBins->SetData(std::span<const uint32_t>(m_ZBins.AsSpan()));
    if (Engine::ComputeBuffer* tiles = m_TileMasksBuffer.Get())
        tiles->SetData(std::span<const uint32_t>(m_TileMasks.AsSpan()));
    cmd.SetGlobalBuffer(m_zBinsBufferId, m_ZBinsBuffer.Get());
    cmd.SetGlobalBuffer(m_tilesBufferId, m_TileMasksBuffer.Get());

    const Engine::Rect pixelRect = camera.pixelRect();
    const auto tileWidth = static_cast<float>(m_ActualTileWidth);
    // The component order in the three vectors is a contract with the shaders. The z-bin scale and
    // offset are the ones the binning job used, so a depth leads to the same bin on both sides.
    cmd.SetGlobalVector(m_FPParams0Id, Vector4(m_ZBinScale, m_ZBinOffset, static_cast<float>(m_LightCount),
                                               static_cast<float>(m_DirectionalLightCount)));
    // The first two values are fractional tile counts; the third is the rounded-up number of
    // columns.
    cmd.SetGlobalVector(m_FPParams1Id, Vector4(pixelRect.width() / tileWidth, pixelRect.height() / tileWidth,
                                               static_cast<float>(m_TileResolution.x), static_cast<float>(m_WordsPerTile)));
    cmd.SetGlobalVector(m_FPParams2Id, Vector4(static_cast<float>(m_BinCount),
                                               static_cast<float>(m_TileResolution.x * m_TileResolution.y), 0.0f, 0.0f));
    SetupShaderLightConstants(cmd, lightData);
}

void ForwardLights::SetupShaderLightConstants(Engine::CommandBuffer& cmd, const FrameData::LightData& lightData) {
    SetupMainLightConstants(cmd, lightData);
    SetupAdditionalLightConstants(cmd, lightData);
    SetupShadowCastersConstants(cmd, lightData);
}

void ForwardLights::InitializeLightConstants(const FrameData::LightData& lightData, int index, Vector4& position,
                                             Vector4& color, Vector4& attenuation, Vector4& spotDirection,
                                             Vector4& occlusionProbeChannels) {
    RenderingCore::InitializeLightConstants_Common(SpanOrEmpty(lightData.visibleLights), index, position, color,
                                                   attenuation, spotDirection, occlusionProbeChannels);
}

void ForwardLights::SetupMainLightConstants(Engine::CommandBuffer& cmd, const FrameData::LightData& lightData) {
    Vector4 position, color, attenuation, spotDirection, occlusionProbeChannels;
    // The index may be -1 when there is no main light. The constants are still written, which
    // replaces those of the previous camera.
    InitializeLightConstants(lightData, lightData.mainLightIndex, position, color, attenuation, spotDirection,
                             occlusionProbeChannels);
    // Overwrites whatever w the shared initialisation produced.
    color.w = 1.0f;
    cmd.SetGlobalVector(m_MainLightPositionId, position);
    cmd.SetGlobalVector(m_MainLightColorId, color);
    cmd.SetGlobalVector(m_MainLightOcclusionProbesId, occlusionProbeChannels);
}

void ForwardLights::SetupAdditionalLightConstants(Engine::CommandBuffer& cmd, const FrameData::LightData& lightData) {
    if (lightData.additionalLightsCount < 1) {
        cmd.SetGlobalVector(m_AdditionalLightsCountId, Vector4(0, 0, 0, 0));
        return;
    }
    std::vector<LightData> additionalLights(static_cast<std::size_t>(lightData.additionalLightsCount));
    const std::span<const Engine::VisibleLight> visible = SpanOrEmpty(lightData.visibleLights);
    int written = 0;
    // The limits keep the loop inside the visible list, the shader maximum and the vector's size.
    // Slots left over keep their default values and are uploaded with the rest.
    for (int i = 0; i < static_cast<int>(visible.size()) && written < MaxVisibleAdditionalLights &&
                    written < lightData.additionalLightsCount;
         ++i) {
        // Skipping the main light closes the gap: with main light 0, visible light 1 goes to slot
        // 0. If the main light is among the leading directional ones, the others come first and
        // local light k lands in slot m_DirectionalLightCount + k.
        if (i == lightData.mainLightIndex) continue;
        LightData& data = additionalLights[static_cast<std::size_t>(written++)];
        InitializeLightConstants(lightData, i, data.position, data.color, data.attenuation, data.spotDirection,
                                 data.occlusionProbeChannels);
    }
    ShaderData& shaderData = ShaderData::instance();
    Engine::ComputeBuffer* lightDataBuffer = shaderData.GetLightDataBuffer(lightData.additionalLightsCount);
    lightDataBuffer->SetData(additionalLights);
    // Sized by the number of visible lights, main light included, unlike the light data buffer.
    Engine::ComputeBuffer* indices = shaderData.GetLightIndicesBuffer(static_cast<int>(visible.size()));
    cmd.SetGlobalBuffer(m_AdditionalLightsBufferId, lightDataBuffer);
    cmd.SetGlobalBuffer(m_AdditionalLightsIndicesId, indices);
    // The count is zero on both paths; the number of local lights reaches the shaders in
    // _FPParams0 instead.
    cmd.SetGlobalVector(m_AdditionalLightsCountId, Vector4(0, 0, 0, 0));
}

void ForwardLights::SetupShadowCastersConstants(Engine::CommandBuffer& cmd, const FrameData::LightData& lightData) {
    // Set before the early return, so the distance is current even in a frame without casters. The
    // buffer binding is left as it was in that case.
    cmd.SetGlobalFloat(m_CapsuleShadowMaxDistanceId, lightData.shadowsMaxDistanceMultiplier);
    const std::span<const CapsuleShadowCaster> casters = SpanOrEmpty(lightData.capsuleShadowCasters);
    if (casters.empty()) return;
    const std::vector<CapsuleShadowCaster> copy(casters.begin(), casters.end());
    Engine::ComputeBuffer* buffer = ShaderData::instance().GetShadowCastersBuffer(static_cast<int>(copy.size()));
    buffer->SetData(copy);
    cmd.SetGlobalBuffer(m_CapsuleShadowCastersBufferId, buffer);
}

} // namespace Verrin::ForwardRendering
