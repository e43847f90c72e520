/*
 * Works out which lights and capsule shadow casters may touch each screen tile and each depth bin,
 * for several views at once. The two min/max jobs reduce every item to a depth interval, and
 * ZBinningJob needs both results before it can mark the bins. On the screen side TilingJob writes
 * a row range and per-row column ranges for each item, which TileRangeExpansionJob must find
 * finished to turn them into tile bit masks. Both paths number the items the same way, lights
 * first and then casters. The geometry helpers often yield NaN for a point that does not exist,
 * and many callers rely on comparisons with NaN being false to drop it.
 */
#include "packages/rendering/forward/TilingJobs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <span>
#include <vector>

#include <fmt/format.h>

namespace Verrin::ForwardRendering::Tiling {

using namespace Math;

namespace {

constexpr float kPi = 3.14159265358979f;

// A disposal scheduled after the chain marks the array released at once, while its elements live on
// until the chain ends: only an array never made (length 0) has no elements to reach.
template <class T>
T* Data(const Engine::NativeArray<T>& array) {
    return array.Length() > 0 ? array.AsSpan().data() : nullptr;
}

// Negating z makes depth grow in front of the camera, which the later z >= near tests and
// divisions by z depend on. Directions go through MulVector instead and must have their z flipped
// separately.
float3 ToViewSpace(const Engine::Matrix4x4& worldToView, float3 world) {
    float3 p = MulPoint(worldToView, world);
    p.z = -p.z;
    return p;
}

float3 FromVector(Engine::Vector3 v) { return {v.x, v.y, v.z}; }

// A clamped tile coordinate as a column or row index.
int16_t ClampedIndex(float t, int count) { return static_cast<int16_t>(ToInt(clamp(t, 0.0f, static_cast<float>(count - 1)))); }

} // namespace

std::string InclusiveRange::ToString() const { return fmt::format("[{0}, {1}]", start, end); }

// One index covers one light in one view, with the light varying fastest: with 7 lights, index 16
// is light 2 of view 2. The modulo needs at least one light, so without lights the job has to run
// over zero indices.
void LightMinMaxZJob::Execute(int index) const {
    const int lightCount = lights.Length();
    const int lightIndex = index % lightCount;
    const int viewIndex = index / lightCount;
    const Engine::Matrix4x4& worldToView = worldToViews[viewIndex];
    const Engine::VisibleLight& light = Data(lights)[lightIndex];
    const Engine::Matrix4x4& lightToWorld = light.localToWorldMatrix;
    const float3 originWS = Column3(lightToWorld, 3);
    const float3 originVS = ToViewSpace(worldToView, originWS);
    // The whole sphere of the light's range is the starting bound. A point light keeps it, and a
    // spot light keeps an end only where its cone really reaches that end of the sphere.
    float2 minMax{originVS.z - light.range, originVS.z + light.range};

    if (light.lightType == Engine::LightType::Spot) {
        const float angleA = radians(light.spotAngle) * 0.5f;
        const float cosAngleA = std::cos(angleA);
        // The lit volume ends in a spherical cap, so the flat disc through the cap's rim lies
        // nearer than the range. For a spot angle of 60 and a range of 10, angleA is 30 degrees,
        // the disc sits at 8.66 and its radius comes out as 5.
        const float coneHeight = cosAngleA * light.range;
        const float3 forwardWS = Column3(lightToWorld, 2);
        const float3 endPointVS = ToViewSpace(worldToView, originWS + forwardWS * coneHeight);
        const float angleB = kPi * 0.5f - angleA;
        const float coneRadius = coneHeight * std::sin(angleA) / std::sin(angleB);
        const float3 a = endPointVS - originVS;
        // Sine of the angle between the cone axis and the view's z axis, which is the share of the
        // disc's radius that extends along z. A disc facing the camera gives 0 and one seen
        // edge-on gives 1.
        const float e = std::sqrt(1.0f - a.z * a.z / dot(a, a));
        // When the axis is further than the half angle from the direction towards the camera, the
        // sphere's nearest point lies outside the cone, and the nearest depth belongs to the apex
        // or the disc's rim. Otherwise the sphere bound stands. The next line does the same for
        // the far end.
        if (-a.z < coneHeight * cosAngleA) minMax.x = std::min(originVS.z, endPointVS.z - e * coneRadius);
        if (a.z < coneHeight * cosAngleA) minMax.y = std::max(originVS.z, endPointVS.z + e * coneRadius);
    } else if (light.lightType != Engine::LightType::Point) {
        // Other light types get a minimum above the maximum, an empty interval that stays empty
        // after the clamp below as {FLT_MAX, 0}.
        minMax = {FLT_MAX, -FLT_MAX};
    }
    // Depths behind the camera become 0, because the binning takes a logarithm in perspective
    // views and a negative depth would give NaN.
    Data(minMaxZs)[index] = {std::max(minMax.x, 0.0f), std::max(minMax.y, 0.0f)};
}

// Depth changes linearly along the capsule's axis, so its two ends hold the extremes and only the
// radius has to be added. The radius is enlarged to cover the shadow's reach: ends at depths 4 and
// 7 with radius 0.5 and multiplier 4 give [2, 9].
void CapsuleShadowMinMaxZJob::Execute(int index) const {
    const int casterCount = shadowCasters.Length();
    const int casterIndex = index % casterCount;
    const int viewIndex = index / casterCount;
    const CapsuleShadowCaster& caster = Data(shadowCasters)[casterIndex];
    const float zs = ToViewSpace(worldToViews[viewIndex], FromVector(caster.StartPosition)).z;
    const float ze = ToViewSpace(worldToViews[viewIndex], FromVector(caster.EndPosition)).z;
    const float radius = caster.Radius * shadowDistanceMultiplier;
    Data(minMaxZs)[index] = {std::max(std::min(zs, ze) - radius, 0.0f), std::max(std::max(zs, ze) + radius, 0.0f)};
}

// Each job fills one batch of consecutive bins of one view. Batches never share a bin, so they can
// run in parallel without locking.
void ZBinningJob::Execute(int jobIndex) const {
    const int batchIndex = jobIndex % batchCount;
    const int viewIndex = jobIndex / batchCount;
    const int binStart = batchSize * batchIndex;
    // The last batch may be shorter than the others. With 300 bins in batches of 128, batch 2
    // covers bins 256 to 299.
    const int binEnd = std::min(binStart + batchSize, binCount) - 1;
    const int binOffset = viewIndex * binCount;
    uint32_t* words = Data(bins);
    const float2* zs = Data(minMaxZs);
    // Minimum 0xFFFF and maximum 0 mean that no item is present, and they let the first item added
    // win both the min and the max.
    const uint32_t emptyHeader = EncodeHeader(0xFFFFu, 0u);
    for (int b = binStart; b <= binEnd; ++b) {
        // A bin's words are its headers, one for lights and one for casters, followed by the item
        // mask. Only the headers are reset here while the mask is filled by OR, so the mask words
        // must already be zero when the job starts.
        const int base = (binOffset + b) * (headerLength + wordsPerTile);
        words[base] = emptyHeader;
        words[base + 1] = emptyHeader;
    }
    FillZBins(words, zs, binStart, binEnd, 0, lightCount, 0, viewIndex * lightCount, binOffset);
    // Depth intervals are stored as the lights of all views and then the casters of all views,
    // whereas item indices continue from lightCount within a view. The offset makes up the
    // difference: with 3 lights, 2 casters and 2 views, the first caster of view 1 has index 3 and
    // offset 5, which gives entry 8, after 6 lights and the 2 casters of view 0.
    FillZBins(words, zs, binStart, binEnd, lightCount, lightCount + shadowCasterCount, 1,
              lightCount * (viewCount - 1) + viewIndex * shadowCasterCount, binOffset);
}

// Marks every bin of the batch that an item's depth interval touches. The light and caster calls
// differ in headerIndex but share one mask, since their item indices do not overlap.
void ZBinningJob::FillZBins(uint32_t* words, const float2* zs, int binStart, int binEnd, int itemStart, int itemEnd,
                            int headerIndex, int itemOffset, int binOffset) const {
    for (int index = itemStart; index < itemEnd; ++index) {
        const float2 minMax = zs[itemOffset + index];
        // Perspective bins are spaced by the logarithm of depth and orthographic ones linearly.
        // The scale and the offset passed in must have been derived for the same choice.
        const float minTerm = isOrthographic ? minMax.x : std::log2(minMax.x);
        const float maxTerm = isOrthographic ? minMax.y : std::log2(minMax.y);
        // Clamping to the batch keeps the writes inside the bins this job owns. An item entirely
        // outside the batch ends up with firstBin above lastBin, so the loop does not run.
        const int firstBin = std::max(ToInt(minTerm * zBinScale + zBinOffset), binStart);
        const int lastBin = std::min(ToInt(maxTerm * zBinScale + zBinOffset), binEnd);
        const auto item = static_cast<uint32_t>(index);
        for (int b = firstBin; b <= lastBin; ++b) {
            const int base = (binOffset + b) * (headerLength + wordsPerTile);
            const DecodedHeader header = DecodeHeader(words[base + headerIndex]);
            // The header keeps only the lowest and highest item index of the bin, while the mask
            // records exactly which items are present. Item 37 sets bit 5 of the second mask word.
            words[base + headerIndex] = EncodeHeader(std::min(header.min, item), std::max(header.max, item));
            words[base + headerLength + index / 32] |= 1u << (index & 31);
        }
    }
}

// ---- TilingJob ----

void TilingJob::Execute(int jobIndex) {
    // A job index is one item in one view. Its block of rangesPerItem entries begins with the
    // item's row range, followed by one column range per tile row.
    const int index = jobIndex % itemsPerTile;
    // These members are scratch state for the item being processed, read by all the helpers below,
    // so one job instance must not execute two items at the same time.
    m_ViewIndex = jobIndex / itemsPerTile;
    m_Offset = jobIndex * rangesPerItem;
    m_Ranges = Data(tileRanges);
    m_TileYRange = InclusiveRange::empty();
    // All entries are cleared first because the helpers only widen ranges. An item that returns
    // early or touches no tile then leaves empty ranges that the expansion job skips.
    for (int i = 0; i < rangesPerItem; ++i) m_Ranges[m_Offset + i] = InclusiveRange::empty();
    if (index >= lights.Length())
        TileShadowCaster(index);
    else if (isOrthographic)
        TileLightOrthographic(index);
    else
        TileLight(index);
    m_Ranges = nullptr;
}

float3 TilingJob::ToView(Engine::Vector3 world) const { return ToViewSpace(worldToViews[m_ViewIndex], FromVector(world)); }

// Plane i is the lower boundary of row i, so there is one more plane than there are rows. In a
// perspective view the value is the y at depth 1, a slope that must be multiplied by z to get a
// height; in an orthographic view it is the height itself.
float TilingJob::PlaneY(int planeIndex) const {
    return lerp(viewPlaneBottoms[m_ViewIndex], viewPlaneTops[m_ViewIndex], static_cast<float>(planeIndex) * tileScaleInv.y);
}

// Divides by depth before scaling and biasing into tile units, so the point must not have z = 0.
// Callers keep to points at or beyond the near plane.
float2 TilingJob::ViewToTileSpace(float3 p) const {
    const float4& sb = viewToViewportScaleBiases[m_ViewIndex];
    return float2{p.x / p.z * sb.x + sb.z, p.y / p.z * sb.y + sb.w} * tileScale;
}

float2 TilingJob::ViewToTileSpaceOrthographic(float3 p) const {
    const float4& sb = viewToViewportScaleBiases[m_ViewIndex];
    return float2{p.x * sb.x + sb.z, p.y * sb.y + sb.w} * tileScale;
}

// Adds one point to the item's row range and, if it falls on the grid, to the columns of its row.
// The row is clamped so that a point off screen still pulls the range to the edge: tileY -4 marks
// row 0 but records no column there.
void TilingJob::ExpandY(float3 positionVS) {
    const float2 t = ViewToTileSpace(positionVS);
    const int tileY = ToInt(t.y);
    const int tileX = ToInt(t.x);
    m_TileYRange.Expand(static_cast<int16_t>(std::clamp(tileY, 0, tileCount.y - 1)));
    if (tileY >= 0 && tileY < tileCount.y && tileX >= 0 && tileX < tileCount.x)
        m_Ranges[m_Offset + 1 + tileY].Expand(static_cast<int16_t>(tileX));
}

void TilingJob::ExpandOrthographic(float3 positionVS) {
    const float2 t = ViewToTileSpaceOrthographic(positionVS);
    const int tileY = ToInt(t.y);
    const int tileX = ToInt(t.x);
    m_TileYRange.Expand(static_cast<int16_t>(std::clamp(tileY, 0, tileCount.y - 1)));
    if (tileY >= 0 && tileY < tileCount.y && tileX >= 0 && tileX < tileCount.x)
        m_Ranges[m_Offset + 1 + tileY].Expand(static_cast<int16_t>(tileX));
}

// An item whose rows reach the bottom or the top of the view is also cut by that screen edge's plane:
// without it a row crossed by the edge would get only the columns of the points that fall inside it.
int TilingJob::FirstPlane() const { return m_TileYRange.start == 0 ? 0 : m_TileYRange.start + 1; }
// Only boundaries between covered rows are cut, apart from the screen edges. Rows 3 to 6 give
// planes 4 to 6, and the single row 5 gives first plane 6 and last plane 5, so no plane is visited
// and its columns come solely from the points added by ExpandY.
int TilingJob::LastPlane() const { return m_TileYRange.end == tileCount.y - 1 ? tileCount.y : m_TileYRange.end; }

// On a screen edge only points that exist count (no construction there stands for a missing one).
void TilingJob::ExpandRange(InclusiveRange& range, float3 positionVS) const {
    const float x = ViewToTileSpace(positionVS).x;
    if (m_EdgePlane && !std::isfinite(x)) return;
    // A point beside the view counts for the nearest edge column: with 30 columns, x = -3.2 gives
    // 0 and x = 45 gives 29. A row the item crosses from one side to the other is thereby covered
    // over its full width.
    range.Expand(ClampedIndex(x, tileCount.x));
}

void TilingJob::ExpandRangeOrthographic(InclusiveRange& range, float xVS) const {
    const float x = ViewToTileSpaceOrthographic(float3{xVS, 0.0f, 0.0f}).x;
    if (m_EdgePlane && !std::isfinite(x)) return;
    range.Expand(ClampedIndex(x, tileCount.x));
}

// A plane borders two rows, and the columns found on it belong to both: plane 4 widens rows 3 and
// 4. The bounds matter at the edges, where plane 0 has no row below it and plane tileCount.y has
// none above, and an unchecked write would hit the row range or run past the last row.
void TilingJob::MergeIntoRows(int planeIndex, InclusiveRange planeRange) {
    const int tileIndex = m_Offset + 1 + planeIndex;
    if (planeIndex < tileCount.y) m_Ranges[tileIndex] = InclusiveRange::Merge(m_Ranges[tileIndex], planeRange);
    if (planeIndex > 0) m_Ranges[tileIndex - 1] = InclusiveRange::Merge(m_Ranges[tileIndex - 1], planeRange);
}

// Works in two passes. The first feeds the extreme points of the lit shape to ExpandY until the
// row range is complete; the second cuts the shape with the row planes of that range to find the
// columns. A spot light is the sphere of its range restricted to a cone, so it goes through both
// the cone and the sphere steps.
void TilingJob::TileLight(int lightIndex) {
    const Engine::VisibleLight& light = Data(lights)[lightIndex];
    if (light.lightType != Engine::LightType::Point && light.lightType != Engine::LightType::Spot) return;
    const bool isSpot = light.lightType == Engine::LightType::Spot;
    const Engine::Matrix4x4& worldToView = worldToViews[m_ViewIndex];
    const Engine::Matrix4x4& lightToWorld = light.localToWorldMatrix;

    const float3 lightPositionVS = ToViewSpace(worldToView, Column3(lightToWorld, 3));
    if (lightPositionVS.z >= near) ExpandY(lightPositionVS);
    float3 lightDirectionVS = normalize(MulVector(worldToView, Column3(lightToWorld, 2)));
    lightDirectionVS.z = -lightDirectionVS.z;

    const float halfAngle = radians(light.spotAngle * 0.5f);
    const float range = light.range;
    const float cosHalfAngle = std::cos(halfAngle);
    const float coneHeight = cosHalfAngle * range;
    // Radius of the circle in which the near plane cuts the light's sphere. It is NaN if the plane
    // does not reach the sphere, and the horizon helper uses it only when the sphere extends in
    // front of the near plane.
    const float sphereClipRadius = std::sqrt(square(range) - square(near - lightPositionVS.z));

    // A point light accepts every sphere point. For a spot light a point counts only if its
    // direction from the light is within the half angle, since the rest of the sphere is unlit.
    const auto spherePointIsValid = [&](float3 p) {
        return !isSpot || dot(normalize(p - lightPositionVS), lightDirectionVS) >= cosHalfAngle;
    };

    float2 y0, y1;
    // The sphere's highest and lowest visible points are found in the yz plane through the light,
    // which reduces the problem to two tangents from the eye to a circle.
    Geometry::GetSphereHorizon(lightPositionVS.yz(), range, near, sphereClipRadius, y0, y1);
    const float3 sphereBoundYZ0{lightPositionVS.x, y0.x, y0.y};
    const float3 sphereBoundYZ1{lightPositionVS.x, y1.x, y1.y};
    if (spherePointIsValid(sphereBoundYZ0)) ExpandY(sphereBoundYZ0);
    if (spherePointIsValid(sphereBoundYZ1)) ExpandY(sphereBoundYZ1);

    float2 x0, x1;
    // The leftmost and rightmost points go through ExpandY as well, because it also records their
    // columns. Without them a bulge that lies between two row planes would lose its widest column.
    Geometry::GetSphereHorizon(lightPositionVS.xz(), range, near, sphereClipRadius, x0, x1);
    const float3 sphereBoundXZ0{x0.x, lightPositionVS.y, x0.y};
    const float3 sphereBoundXZ1{x1.x, lightPositionVS.y, x1.y};
    if (spherePointIsValid(sphereBoundXZ0)) ExpandY(sphereBoundXZ0);
    if (spherePointIsValid(sphereBoundXZ1)) ExpandY(sphereBoundXZ1);

    if (isSpot) {
        const float baseRadius = std::sqrt(square(range) - square(coneHeight));
        const float3 baseCenter = lightPositionVS + lightDirectionVS * coneHeight;

        // A basis of the disc's plane whose U axis has no x part, so its yz projection keeps unit
        // length and stays perpendicular to that of V, as GetProjectedCircleHorizon needs. The
        // cross product vanishes when the light points along x, hence the fixed axis in that case.
        const float3 baseUY = std::abs(std::abs(lightDirectionVS.x) - 1.0f) < 1e-6f
                                  ? float3{0, 1, 0}
                                  : normalize(cross(lightDirectionVS, float3{1, 0, 0}));
        const float3 baseVY = cross(lightDirectionVS, baseUY);
        float2 baseY1UV, baseY2UV;
        Geometry::GetProjectedCircleHorizon(baseCenter.yz(), baseRadius, baseUY.yz(), baseVY.yz(), baseY1UV, baseY2UV);
        const float3 baseY1 = baseCenter + baseY1UV.x * baseUY + baseY1UV.y * baseVY;
        const float3 baseY2 = baseCenter + baseY2UV.x * baseUY + baseY2UV.y * baseVY;
        if (baseY1.z >= near) ExpandY(baseY1);
        if (baseY2.z >= near) ExpandY(baseY2);

        // Same construction for the xz projection, where the y axis is the one that must be left
        // out of U.
        const float3 baseUX = std::abs(std::abs(lightDirectionVS.y) - 1.0f) < 1e-6f
                                  ? float3{1, 0, 0}
                                  : normalize(cross(lightDirectionVS, float3{0, 1, 0}));
        const float3 baseVX = cross(lightDirectionVS, baseUX);
        float2 baseX1UV, baseX2UV;
        Geometry::GetProjectedCircleHorizon(baseCenter.xz(), baseRadius, baseUX.xz(), baseVX.xz(), baseX1UV, baseX2UV);
        const float3 baseX1 = baseCenter + baseX1UV.x * baseUX + baseX1UV.y * baseVX;
        const float3 baseX2 = baseCenter + baseX2UV.x * baseUX + baseX2UV.y * baseVX;
        if (baseX1.z >= near) ExpandY(baseX1);
        if (baseX2.z >= near) ExpandY(baseX2);

        float3 baseClip0, baseClip1;
        // Where the near plane cuts through the disc, the visible part of the disc ends at these
        // two points, and either may be its highest or lowest visible one.
        if (Geometry::GetCircleClipPoints(baseCenter, lightDirectionVS, baseRadius, near, baseClip0, baseClip1)) {
            ExpandY(baseClip0);
            ExpandY(baseClip1);
        }

        // The disc reaches this far in depth on each side of its centre. Together with the apex it
        // gives the cone's depth span, and the near plane section is worked out only if near lies
        // within that span.
        const float baseExtentZ = baseRadius * std::sqrt(1.0f - square(lightDirectionVS.z));
        const bool coneIsClipping = near >= std::min(baseCenter.z - baseExtentZ, lightPositionVS.z) &&
                                    near <= std::max(baseCenter.z + baseExtentZ, lightPositionVS.z);

        float3 coneU = cross(lightDirectionVS, lightPositionVS);
        coneU = (coneU.x + coneU.y + coneU.z) != 0.0f ? normalize(coneU) : float3{1, 0, 0};
        const float3 coneV = cross(lightDirectionVS, coneU);
        // The near conic comes from an infinite double cone. The first test rejects points behind
        // the apex, on the mirrored half, and the second those beyond the disc. A NaN point fails
        // both.
        const auto conicPointIsValid = [&](float3 p) {
            return dot(normalize(p - lightPositionVS), lightDirectionVS) >= 0.0f &&
                   dot(p - lightPositionVS, lightDirectionVS) <= coneHeight;
        };

        // Tangent of the half angle: the cone's radius per unit of distance along its axis.
        const float r = baseRadius / coneHeight;
        if (coneIsClipping) {
            const float2 thetaY = Geometry::FindNearConicTangentTheta(lightPositionVS.yz(), lightDirectionVS.yz(), r,
                                                                      coneU.yz(), coneV.yz());
            const float3 p0Y = Geometry::EvaluateNearConic(near, lightPositionVS, lightDirectionVS, r, coneU, coneV, thetaY.x);
            const float3 p1Y = Geometry::EvaluateNearConic(near, lightPositionVS, lightDirectionVS, r, coneU, coneV, thetaY.y);
            if (conicPointIsValid(p0Y)) ExpandY(p0Y);
            if (conicPointIsValid(p1Y)) ExpandY(p1Y);

            const float2 thetaX = Geometry::FindNearConicTangentTheta(lightPositionVS.xz(), lightDirectionVS.xz(), r,
                                                                      coneU.xz(), coneV.xz());
            const float3 p0X = Geometry::EvaluateNearConic(near, lightPositionVS, lightDirectionVS, r, coneU, coneV, thetaX.x);
            const float3 p1X = Geometry::EvaluateNearConic(near, lightPositionVS, lightDirectionVS, r, coneU, coneV, thetaX.y);
            if (conicPointIsValid(p0X)) ExpandY(p0X);
            if (conicPointIsValid(p1X)) ExpandY(p1X);
        }

        float3 l1, l2;
        // The two lines where the cone's side turns away from the eye bound its outline between
        // the apex and the disc. Each vector runs from the apex over a length of range, so t from
        // 0 to 1 covers the lit part.
        Geometry::GetConeSideTangentPoints(lightPositionVS, lightDirectionVS, cosHalfAngle, baseRadius, coneHeight, range,
                                           coneU, coneV, l1, l2);
        // Where the first side line crosses the bottom and the top of the view.
        for (const float edge : {viewPlaneBottoms[m_ViewIndex], viewPlaneTops[m_ViewIndex]}) {
            const float3 planeNormal{0.0f, 1.0f, edge};
            const float t = dot(-lightPositionVS, planeNormal) / dot(l1, planeNormal);
            const float3 x = lightPositionVS + l1 * t;
            if (t >= 0.0f && t <= 1.0f && x.z >= near) ExpandY(x);
        }

        // The row range has to be final here, because it decides which planes are visited;
        // widening it later would leave rows without their columns.
        m_TileYRange.Clamp(0, static_cast<int16_t>(tileCount.y - 1));
        for (int planeIndex = FirstPlane(); planeIndex <= LastPlane(); ++planeIndex) {
        m_EdgePlane = planeIndex == 0 || planeIndex == tileCount.y;
            InclusiveRange planeRange = InclusiveRange::empty();
            const float planeY = PlaneY(planeIndex);
            // The plane passes through the eye and holds the points with y = planeY * z, so one
            // intersection serves for all depths.
            const float3 planeNormal{0.0f, 1.0f, -planeY};
            for (const float3& l : {l1, l2}) {
                // If the eye is inside the cone both lines are zero, and t becomes infinite or
                // NaN. The range test then rejects it.
                const float t = dot(-lightPositionVS, planeNormal) / dot(l, planeNormal);
                const float3 x = lightPositionVS + l * t;
                if (t >= 0.0f && t <= 1.0f && x.z >= near) ExpandRange(planeRange, x);
            }
            float3 circle0, circle1;
            if (Geometry::IntersectCircleYPlane(planeY, baseCenter, lightDirectionVS, baseUY, baseVY, baseRadius, circle0,
                                                circle1)) {
                // The depth test also discards the NaN points that arise when the plane misses the
                // disc although the helper returned true.
                if (circle0.z >= near) ExpandRange(planeRange, circle0);
                if (circle1.z >= near) ExpandRange(planeRange, circle1);
            }
            if (coneIsClipping) {
                // On the near plane the slope turns into a fixed height. The conic is solved for
                // the angles at that height, and y and z are set directly so that rounding cannot
                // move the points off the plane.
                const float y = planeY * near;
                const float2 theta = Geometry::FindNearConicYTheta(near, lightPositionVS, lightDirectionVS, r, coneU, coneV, y);
                const float3 p0{Geometry::EvaluateNearConic(near, lightPositionVS, lightDirectionVS, r, coneU, coneV, theta.x).x,
                                y, near};
                const float3 p1{Geometry::EvaluateNearConic(near, lightPositionVS, lightDirectionVS, r, coneU, coneV, theta.y).x,
                                y, near};
                if (conicPointIsValid(p0)) ExpandRange(planeRange, p0);
                if (conicPointIsValid(p1)) ExpandRange(planeRange, p1);
            }
            MergeIntoRows(planeIndex, planeRange);
        }
    }

    m_TileYRange.Clamp(0, static_cast<int16_t>(tileCount.y - 1));
    // For a spot light these sphere cuts are merged into the rows already filled by the cone, and
    // only those inside the cone are added. For a point light they are the only plane cuts.
    for (int planeIndex = FirstPlane(); planeIndex <= LastPlane(); ++planeIndex) {
        m_EdgePlane = planeIndex == 0 || planeIndex == tileCount.y;
        InclusiveRange planeRange = InclusiveRange::empty();
        float3 sphere0, sphere1;
        Geometry::GetSphereYPlaneHorizon(lightPositionVS, range, near, sphereClipRadius, PlaneY(planeIndex), sphere0, sphere1);
        if (spherePointIsValid(sphere0)) ExpandRange(planeRange, sphere0);
        if (spherePointIsValid(sphere1)) ExpandRange(planeRange, sphere1);
        MergeIntoRows(planeIndex, planeRange);
    }
    m_Ranges[m_Offset] = m_TileYRange;
}

// Same two passes as TileLight, but without perspective: outlines do not depend on depth, so the
// sphere's extremes are plain offsets and there is no near plane handling.
void TilingJob::TileLightOrthographic(int lightIndex) {
    const Engine::VisibleLight& light = Data(lights)[lightIndex];
    const bool isSpot = light.lightType == Engine::LightType::Spot;
    const Engine::Matrix4x4& worldToView = worldToViews[m_ViewIndex];
    const Engine::Matrix4x4& lightToWorld = light.localToWorldMatrix;

    const float3 lightPosVS = ToViewSpace(worldToView, Column3(lightToWorld, 3));
    ExpandOrthographic(lightPosVS);
    float3 lightDirVS = normalize(MulVector(worldToView, Column3(lightToWorld, 2)));
    lightDirVS.z = -lightDirVS.z;

    const float halfAngle = radians(light.spotAngle * 0.5f);
    const float range = light.range;
    const float rangeSq = square(range);
    const float cosHalfAngle = std::cos(halfAngle);
    const float coneHeight = cosHalfAngle * range;
    const auto spherePointIsValid = [&](float3 p) {
        return !isSpot || dot(normalize(p - lightPosVS), lightDirVS) >= cosHalfAngle;
    };

    for (const float3& bound : {lightPosVS + float3{0, range, 0}, lightPosVS - float3{0, range, 0},
                                lightPosVS + float3{range, 0, 0}, lightPosVS - float3{range, 0, 0}})
        if (spherePointIsValid(bound)) ExpandOrthographic(bound);

    const float3 circleCenter = lightPosVS + lightDirVS * coneHeight;
    const float circleRadius = std::sqrt(rangeSq - square(coneHeight));
    const float circleRadiusSq = square(circleRadius);
    // The y axis with its part along the light direction removed, which is the direction within
    // the disc that climbs most steeply. Stepping one radius along it reaches the disc's highest
    // point; circleRight does the same for x.
    const float3 circleUp = normalize(float3{0, 1, 0} - lightDirVS * lightDirVS.y);
    const float3 circleRight = normalize(float3{1, 0, 0} - lightDirVS * lightDirVS.x);
    const float circleBoundY0 = circleCenter.y - circleUp.y * circleRadius;
    const float circleBoundY1 = circleCenter.y + circleUp.y * circleRadius;

    float coneDir0X = 0.0f, coneDir0YInv = 0.0f, coneDir1X = 0.0f, coneDir1YInv = 0.0f;
    if (isSpot) {
        ExpandOrthographic(circleCenter - circleUp * circleRadius);
        ExpandOrthographic(circleCenter + circleUp * circleRadius);
        ExpandOrthographic(circleCenter - circleRight * circleRadius);
        ExpandOrthographic(circleCenter + circleRight * circleRadius);

        // Finds the two rim points at which the cone's outline lines touch the disc, as seen along
        // z. A light pointing along x has q = 1, which puts m at the disc's centre and s equal to
        // its radius. When the view looks into the cone no such lines exist, s is NaN and the
        // tests on coneT0 and coneT1 fail.
        const float k = circleRadiusSq / coneHeight;
        const float q = 1.0f / (square(lightDirVS.x) + square(lightDirVS.y));
        const float s = std::sqrt(q * (circleRadiusSq + square(k) - square(k) * q));
        const float2 m = lightPosVS.xy() + lightDirVS.xy() * (coneHeight + k - k * q);
        const float2 side{-lightDirVS.y, lightDirVS.x};
        const float2 q0 = m + s * side;
        const float2 q1 = m - s * side;
        coneDir0X = q0.x - lightPosVS.x;
        coneDir0YInv = 1.0f / (q0.y - lightPosVS.y);
        coneDir1X = q1.x - lightPosVS.x;
        coneDir1YInv = 1.0f / (q1.y - lightPosVS.y);
    }

    m_TileYRange.Clamp(0, static_cast<int16_t>(tileCount.y - 1));
    for (int planeIndex = FirstPlane(); planeIndex <= LastPlane(); ++planeIndex) {
        m_EdgePlane = planeIndex == 0 || planeIndex == tileCount.y;
        InclusiveRange planeRange = InclusiveRange::empty();
        const float planeY = PlaneY(planeIndex);
        // Half the sphere's width at this height: a range of 5 cut 3 above the centre gives 4. It
        // is NaN when the plane passes the sphere by.
        const float sphereX = std::sqrt(rangeSq - square(planeY - lightPosVS.y));
        const float3 sphereX0{lightPosVS.x - sphereX, planeY, lightPosVS.z};
        const float3 sphereX1{lightPosVS.x + sphereX, planeY, lightPosVS.z};
        if (spherePointIsValid(sphereX0)) ExpandRangeOrthographic(planeRange, sphereX0.x);
        if (spherePointIsValid(sphereX1)) ExpandRangeOrthographic(planeRange, sphereX1.x);
        if (isSpot) {
            if (planeY >= circleBoundY0 && planeY <= circleBoundY1) {
                // Distance from the disc's centre to the chord at height planeY, measured along
                // circleUp. Half the chord's length is then scaled by the x part of the chord's
                // direction, because a tilted disc looks narrower.
                const float d = (planeY - circleCenter.y) / circleUp.y;
                const float closestPointX = circleCenter.x + circleUp.x * d;
                const float intersectionDirX = -lightDirVS.z / length(float2{lightDirVS.z, lightDirVS.x});
                const float sideDistance = std::sqrt(circleRadiusSq - square(d)) * intersectionDirX;
                ExpandRangeOrthographic(planeRange, closestPointX - sideDistance);
                ExpandRangeOrthographic(planeRange, closestPointX + sideDistance);
            }
            // 0 is the apex and 1 the rim point, so cuts on the extension of the outline line
            // beyond either end are ignored.
            const float coneT0 = (planeY - lightPosVS.y) * coneDir0YInv;
            if (coneT0 >= 0.0f && coneT0 <= 1.0f) ExpandRangeOrthographic(planeRange, lightPosVS.x + coneT0 * coneDir0X);
            const float coneT1 = (planeY - lightPosVS.y) * coneDir1YInv;
            if (coneT1 >= 0.0f && coneT1 <= 1.0f) ExpandRangeOrthographic(planeRange, lightPosVS.x + coneT1 * coneDir1X);
        }
        MergeIntoRows(planeIndex, planeRange);
    }
    m_Ranges[m_Offset] = m_TileYRange;
}

// Bounds the capsule, enlarged by the shadow's reach, with a single sphere and tiles it like a
// point light. This covers more tiles than the capsule needs but leaves out none that it touches.
void TilingJob::TileShadowCaster(int itemIndex) {
    const CapsuleShadowCaster& caster = Data(shadowCasters)[itemIndex - lights.Length()];
    const float3 start = FromVector(caster.StartPosition);
    const float3 end = FromVector(caster.EndPosition);
    const float3 center = ToViewSpace(worldToViews[m_ViewIndex], (start + end) * 0.5f);
    // Half the axis length plus the enlarged radius reaches past both ends: an axis of 4, a radius
    // of 0.5 and a multiplier of 3 give 3.5.
    const float radius = length(end - start) * 0.5f + caster.Radius * shadowDistanceMultiplier;
    if (isOrthographic) {
        TileSphereOrthographic(center, radius);
        return;
    }
    const float clipRadius = std::sqrt(square(radius) - square(near - center.z));
    if (center.z >= near) ExpandY(center);

    float2 y0, y1, x0, x1;
    Geometry::GetSphereHorizon(center.yz(), radius, near, clipRadius, y0, y1);
    Geometry::GetSphereHorizon(center.xz(), radius, near, clipRadius, x0, x1);
    ExpandY(float3{center.x, y0.x, y0.y});
    ExpandY(float3{center.x, y1.x, y1.y});
    ExpandY(float3{x0.x, center.y, x0.y});
    ExpandY(float3{x1.x, center.y, x1.y});

    m_TileYRange.Clamp(0, static_cast<int16_t>(tileCount.y - 1));
    for (int planeIndex = FirstPlane(); planeIndex <= LastPlane(); ++planeIndex) {
        m_EdgePlane = planeIndex == 0 || planeIndex == tileCount.y;
        InclusiveRange planeRange = InclusiveRange::empty();
        float3 sphere0, sphere1;
        Geometry::GetSphereYPlaneHorizon(center, radius, near, clipRadius, PlaneY(planeIndex), sphere0, sphere1);
        ExpandRange(planeRange, sphere0);
        ExpandRange(planeRange, sphere1);
        MergeIntoRows(planeIndex, planeRange);
    }
    m_Ranges[m_Offset] = m_TileYRange;
}

// An orthographic view sees the sphere without perspective, as it sees a point light.
void TilingJob::TileSphereOrthographic(float3 center, float radius) {
    // The centre and the four extreme points fix the row range and the widest columns, and the
    // planes below add the width at each row boundary. Every point counts, as there is no cone to
    // test against.
    ExpandOrthographic(center);
    for (const float3& bound : {center + float3{0, radius, 0}, center - float3{0, radius, 0},
                                center + float3{radius, 0, 0}, center - float3{radius, 0, 0}})
        ExpandOrthographic(bound);
    m_TileYRange.Clamp(0, static_cast<int16_t>(tileCount.y - 1));
    for (int planeIndex = FirstPlane(); planeIndex <= LastPlane(); ++planeIndex) {
        m_EdgePlane = planeIndex == 0 || planeIndex == tileCount.y;
        InclusiveRange planeRange = InclusiveRange::empty();
        const float sphereX = std::sqrt(square(radius) - square(PlaneY(planeIndex) - center.y));
        ExpandRangeOrthographic(planeRange, center.x - sphereX);
        ExpandRangeOrthographic(planeRange, center.x + sphereX);
        MergeIntoRows(planeIndex, planeRange);
    }
    m_Ranges[m_Offset] = m_TileYRange;
}

// Each job handles one tile row of one view and writes only that row's masks, so jobs do not
// collide. Bits are only ever set, which means the masks must be zero beforehand.
void TileRangeExpansionJob::Execute(int jobIndex) const {
    const int rowIndex = jobIndex % tileResolution.y;
    const int viewIndex = jobIndex / tileResolution.y;
    const InclusiveRange* ranges = Data(tileRanges);
    uint32_t* masks = Data(tileMasks);
    std::vector<int16_t> itemIndices(static_cast<std::size_t>(itemsPerTile));
    std::vector<InclusiveRange> itemRanges(static_cast<std::size_t>(itemsPerTile));
    int compactCount = 0;
    for (int itemIndex = 0; itemIndex < itemsPerTile; ++itemIndex) {
        // The extra 1 skips the item's row range at the start of its block.
        const InclusiveRange range = ranges[(viewIndex * itemsPerTile + itemIndex) * rangesPerItem + 1 + rowIndex];
        if (range.isEmpty()) continue;
        // Items that miss this row are dropped once here, so the loop over the columns tests only
        // those that can match.
        itemIndices[static_cast<std::size_t>(compactCount)] = static_cast<int16_t>(itemIndex);
        itemRanges[static_cast<std::size_t>(compactCount)] = range;
        ++compactCount;
    }
    // Masks are laid out by view, then row, then column. With 30 by 20 tiles and 2 words per tile,
    // row 3 of view 1 starts at word 1380, and item 37 in column 4 sets bit 5 of word 1389.
    const int rowBase = ((viewIndex * tileResolution.y + rowIndex) * tileResolution.x) * wordsPerTile;
    for (int x = 0; x < tileResolution.x; ++x) {
        const int tileBase = rowBase + x * wordsPerTile;
        for (int i = 0; i < compactCount; ++i) {
            const int item = itemIndices[static_cast<std::size_t>(i)];
            if (itemRanges[static_cast<std::size_t>(i)].Contains(static_cast<int16_t>(x)))
                masks[tileBase + item / 32] |= 1u << (item % 32);
        }
    }
}

// ---- Geometry ----

namespace Geometry {

// Works in a plane through the eye with coordinates (a, z). Returns in p0 the visible point with
// the largest a / z and in p1 the one with the smallest, taken from the near plane cut and the two
// tangent points.
void GetSphereHorizon(float2 center, float radius, float near, float clipRadius, float2& p0, float2& p1) {
    const float d = length(center);
    const float2 direction = center / d;
    // l is the length of the tangent from the eye, h the distance of the tangent points from the
    // line to the centre, and c the point midway between them. At distance 5 with radius 3, l is
    // 4, h is 2.4 and c lies 3.2 away.
    const float l = std::sqrt(d * d - radius * radius);
    const float h = l * radius / d;
    const float2 c = direction * (l * h / radius);
    // Extreme slopes on the wrong side, so that any tangent point in front of the near plane
    // replaces them when there is no near plane cut.
    p0 = {-FLT_MAX, 1.0f};
    p1 = {FLT_MAX, 1.0f};
    if (center.y - radius < near) {
        p0 = {center.x + clipRadius, near};
        p1 = {center.x - clipRadius, near};
    }
    // The ends are where the sphere is seen furthest out, so points compare by their projection a / z
    // (at different depths a larger a can be further in); either horizon point may widen either end.
    const bool outside = square(d) >= square(radius);
    for (const float2 candidate : {c + float2{-direction.y, direction.x} * h, c + float2{direction.y, -direction.x} * h}) {
        // With the eye inside the sphere there are no tangents and the candidates are NaN; a
        // tangent point in front of the near plane is not visible. In both cases the near plane
        // cut remains.
        if (!outside || !(candidate.y >= near)) continue;
        const float slope = candidate.x / candidate.y;
        if (slope > p0.x / p0.y) p0 = candidate;
        if (slope < p1.x / p1.y) p1 = candidate;
    }
}

// Projected to two dimensions the circle is an ellipse, and the wanted points are those whose
// tangents pass through the eye. Results are coordinates along the original U and V, so the caller
// can rebuild the points in three dimensions. The projections of U and V must be perpendicular.
void GetProjectedCircleHorizon(float2 center, float radius, float2 U, float2 V, float2& uv1, float2& uv2) {
    const float vl = length(V);
    // Here the circle is seen exactly edge-on and projects to a segment along U, so its two ends
    // are the answer and the division by vl is avoided.
    if (vl < 1e-6f) {
        uv1 = {radius, 0.0f};
        uv2 = {-radius, 0.0f};
        return;
    }
    const float ul = length(U);
    const float ulInv = 1.0f / ul;
    const float vlInv = 1.0f / vl;
    const float2 u = U * ulInv;
    const float2 v = V * vlInv;
    const float a = ul * radius;
    const float b = vl * radius;
    // The polar line of the eye, in coordinates centred on the ellipse. It crosses the ellipse
    // exactly at the two tangent points, which turns the tangent problem into a line intersection.
    const float3 line{-dot(center, u) / square(a), -dot(center, v) / square(b), -1.0f};
    float x1, x2;
    IntersectEllipseLine(a, b, line, x1, x2);
    uv1 = {x1 * ulInv, (-line.x / line.y * x1 - line.z / line.y) * vlInv};
    uv2 = {x2 * ulInv, (-line.x / line.y * x2 - line.z / line.y) * vlInv};
}

// Takes y from the line equation and substitutes it into the ellipse, leaving a quadratic in x. A
// line along the x axis, {0, 1, 0}, with a = 2 and b = 1 gives x1 = 2 and x2 = -2. A line that
// misses gives NaN, and line.y must not be 0.
void IntersectEllipseLine(float a, float b, float3 line, float& x1, float& x2) {
    const float p = 1.0f / (square(line.y) * square(b));
    const float q = 2.0f * line.x * line.z * p;
    const float A = 1.0f / square(a) + square(line.x) * p;
    const float D = std::sqrt(square(q) - 4.0f * A * (square(line.z) * p - 1.0f));
    x1 = (-q + D) / (2.0f * A);
    x2 = (-q - D) / (2.0f * A);
}

// The disc's plane and the near plane meet in a line; t is its distance from the centre within the
// disc, and the points lie sideways from the closest one. Radius 5 and t = 3 place them 4 to each
// side. They are meaningful only when the result is true, which it is not for a disc parallel to
// the near plane, where t is not finite.
bool GetCircleClipPoints(float3 center, float3 normal, float radius, float near, float3& p0, float3& p1) {
    const float3 lineDirection = normalize(cross(normal, float3{0, 0, 1}));
    const float3 toNearPlane = cross(lineDirection, normal);
    const float t = (near - center.z) / toNearPlane.z;
    const float3 closest = center + toNearPlane * t;
    const float side = std::sqrt(square(radius) - square(t));
    p0 = closest + lineDirection * side;
    p1 = closest - lineDirection * side;
    return std::abs(t) <= radius;
}

// h runs along the cone's surface at angle theta, with r as the tangent of the half angle, and is
// scaled until it meets the near plane. A negative scale lands on the mirrored cone behind the
// apex, which callers have to reject.
float3 EvaluateNearConic(float near, float3 o, float3 d, float r, float3 u, float3 v, float theta) {
    const float3 h = d + r * (u * std::cos(theta) + v * std::sin(theta));
    return o + h * ((near - o.z) / h.z);
}

// Finds the angles at which the first coordinate of the near conic stops growing or shrinking.
// Setting that derivative to zero gives A sin + B cos + C = 0, solved as a quadratic in tan(theta
// / 2). The apex only shifts and scales the conic, so it drops out.
float2 FindNearConicTangentTheta(float2 o, float2 d, float r, float2 u, float2 v) {
    (void)o;
    const float A = d.x * u.y - u.x * d.y;
    const float B = v.x * d.y - d.x * v.y;
    const float C = r * (v.x * u.y - u.x * v.y);
    const float S = std::sqrt(A * A + B * B - C * C);
    return {2.0f * std::atan((-A + S) / (C - B)), 2.0f * std::atan((-A - S) / (C - B))};
}

// Finds the angles at which the near conic has height y. This leads to the same form, A sin + B
// cos + C = 0, solved in the same way. If the conic does not reach that height the root is NaN,
// and so are the angles.
float2 FindNearConicYTheta(float near, float3 o, float3 d, float r, float3 u, float3 v, float y) {
    const float g = near - o.z;
    const float m = o.y - y;
    const float A = r * (m * v.z + g * v.y);
    const float B = r * (m * u.z + g * u.y);
    const float C = m * d.z + g * d.y;
    const float S = std::sqrt(A * A + B * B - C * C);
    return {2.0f * std::atan((-A + S) / (C - B)), 2.0f * std::atan((-A - S) / (C - B))};
}

void GetConeSideTangentPoints(float3 vertex, float3 axis, float cosHalfAngle, float circleRadius, float coneHeight,
                              float range, float3 circleU, float3 circleV, float3& l1, float3& l2) {
    l1 = l2 = float3{};
    // An eye inside the cone sees no outline, so both lines stay zero.
    if (dot(normalize(-vertex), axis) >= cosHalfAngle) return;
    // Distance along the axis to the cross-section that shares a plane with the eye, where the
    // outline becomes two tangents from a point to a circle. The small substitute for 0 avoids a
    // cross-section of zero radius at the apex.
    float d = -dot(vertex, axis);
    if (d == 0.0f) d = 1e-6f;
    const float sign = d < 0.0f ? -1.0f : 1.0f;
    const float3 origin = vertex + axis * d;
    const float radius = std::abs(d) * circleRadius / coneHeight;
    const float2 cameraUV{dot(circleU, -origin), dot(circleV, -origin)};
    const float3 polar{cameraUV.x, cameraUV.y, -square(radius)};
    // Two points on the eye's polar line, which passes through both tangent points. The caller's
    // circleU is normally perpendicular to the axis and the vertex, which puts the eye on the V
    // axis: at 5 with radius 3, the line runs at V = 1.8 and the tangent points lie 2.4 to either
    // side.
    const float2 p1{-1.0f, -polar.x / polar.y * -1.0f - polar.z / polar.y};
    const float2 p2{1.0f, -polar.x / polar.y * 1.0f - polar.z / polar.y};
    const float2 lineDirection = normalize(p2 - p1);
    const float2 lineNormal{lineDirection.y, -lineDirection.x};
    const float distToLine = dot(p1, lineNormal);
    const float2 lineCenter = lineNormal * distToLine;
    const float l = std::sqrt(radius * radius - distToLine * distToLine);
    const float2 x1UV = lineCenter + l * lineDirection;
    const float2 x2UV = lineCenter - l * lineDirection;
    // A negative d means that the cross-section was taken on the mirrored cone behind the apex.
    // The sign turns the line round so that it follows the lit side.
    l1 = normalize(origin + x1UV.x * circleU + x1UV.y * circleV - vertex) * (sign * range);
    l2 = normalize(origin + x2UV.x * circleU + x2UV.y * circleV - vertex) * (sign * range);
}

// Cuts the disc with the plane y = y * z through the eye. Two rays in that plane are extended to
// the disc's plane, the line through the hits is expressed in U and V, and its intersections with
// the circle are the result.
bool IntersectCircleYPlane(float y, float3 circleCenter, float3 circleNormal, float3 circleU, float3 circleV,
                           float circleRadius, float3& p1, float3& p2) {
    p1 = p2 = float3{};
    const float k = dot(circleCenter, circleNormal);
    const float3 a{1.0f, y, 1.0f};
    const float3 b{-1.0f, y, 1.0f};
    const float3 h1 = a * (k / dot(a, circleNormal));
    const float3 h2 = b * (k / dot(b, circleNormal));
    const float2 h1UV{dot(h1 - circleCenter, circleU), dot(h1 - circleCenter, circleV)};
    const float2 h2UV{dot(h2 - circleCenter, circleU), dot(h2 - circleCenter, circleV)};
    const float2 lineDirection = normalize(h2UV - h1UV);
    const float2 lineNormal{lineDirection.y, -lineDirection.x};
    const float distToLine = dot(h1UV, lineNormal);
    if (distToLine > circleRadius) return false;
    const float2 lineCenter = lineNormal * distToLine;
    const float side = std::sqrt(square(circleRadius) - square(distToLine));
    const float2 x1UV = lineCenter + side * lineDirection;
    const float2 x2UV = lineCenter - side * lineDirection;
    p1 = circleCenter + x1UV.x * circleU + x1UV.y * circleV;
    p2 = circleCenter + x2UV.x * circleU + x2UV.y * circleV;
    return true;
}

// Finds the leftmost and rightmost visible points of the sphere within the plane y = y * z. The
// near plane cut is written first and remains wherever no usable tangent point replaces it, so
// early returns still leave both outputs set.
void GetSphereYPlaneHorizon(float3 center, float sphereRadius, float near, float clipRadius, float y, float3& left,
                            float3& right) {
    const float clipY = near * y;
    // Half the width of the near plane's circle at this height, or NaN if the plane misses that
    // circle. On screen edges ExpandRange ignores such a point.
    const float w = std::sqrt(square(clipRadius) - square(clipY - center.y));
    left = {center.x - w, clipY, near};
    right = {center.x + w, clipY, near};

    const float planeLength = std::sqrt(1.0f + y * y);
    const float3 planeNormal = float3{0.0f, 1.0f, -y} / planeLength;
    // Direction within the plane that leads away from the eye. Together with x it gives
    // two-dimensional coordinates in which the sphere's slice is a circle and the eye is the
    // origin.
    const float3 forward = float3{0.0f, y, 1.0f} / planeLength;
    const float distance = dot(center, planeNormal);
    if (square(distance) > square(sphereRadius)) return;

    // Radius of the slice: a sphere of radius 5 cut 3 from its centre leaves a circle of radius 4.
    // The tangents are then found as in GetSphereHorizon, unless the eye is inside the circle and
    // has none.
    const float rho = std::sqrt(square(sphereRadius) - square(distance));
    const float2 q{center.x, dot(center, forward)};
    if (square(rho) > dot(q, q)) return;

    const float d = length(q);
    const float2 u = q / d;
    const float l = std::sqrt(d * d - rho * rho);
    const float h = l * rho / d;
    const float2 m = u * (l * h / rho);
    const float2 leftCandidate = m + float2{-u.y, u.x} * h;
    const float2 rightCandidate = m + float2{u.y, -u.x} * h;
    // The second coordinate is a distance along forward, so it splits into y and z. Each side is
    // replaced separately, since one tangent point can lie in front of the near plane while the
    // other is beyond it.
    const float3 left3{leftCandidate.x, leftCandidate.y * forward.y, leftCandidate.y * forward.z};
    const float3 right3{rightCandidate.x, rightCandidate.y * forward.y, rightCandidate.y * forward.z};
    if (left3.z >= near) left = left3;
    if (right3.z >= near) right = right3;
}

} // namespace Geometry

} // namespace Verrin::ForwardRendering::Tiling
