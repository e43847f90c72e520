#pragma once
// The engine's graphics quality: the index chosen from the quality table (0 .. count-1) and the settings
// a quality level or a preset sets. Data only: what each index costs is content, and nothing is drawn.
// Process-wide; Reset puts the defaults back (tests, Application::Reset callers).
//
// A value out of its range throws ArgumentOutOfRangeException and changes nothing.
#include <cmath>
#include <cstdint>

#include "engine/base/Exceptions.h"

namespace Engine {

enum class AnisotropicFiltering : int32_t { Disable = 0, Enable = 1, ForceEnable = 2 };
// Bones that move one vertex; Unlimited lets every bone with a weight count.
enum class SkinWeights : int32_t { OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };

class QualitySettings {
public:
    static int32_t GetQualityLevel() noexcept { return S().level; }
    // applyExpensiveChanges is kept for the callers that ask for it; nothing here is expensive.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true) noexcept {
        S().level = index;
        S().lastAppliedExpensive = applyExpensiveChanges;
    }
    static bool lastAppliedExpensive() noexcept { return S().lastAppliedExpensive; }

    // Multisample count of the back buffer: 0 (off), 2, 4 or 8.
    static int32_t antiAliasing() noexcept { return S().antiAliasing; }
    static void SetAntiAliasing(int32_t samples) {
        if (samples != 0 && samples != 2 && samples != 4 && samples != 8)
            throw ArgumentOutOfRangeException("value", "Anti-aliasing is 0, 2, 4 or 8 samples.");
        S().antiAliasing = samples;
    }
    // Frames between presents: 0 (no wait) .. 4.
    static int32_t vSyncCount() noexcept { return S().vSyncCount; }
    static void SetVSyncCount(int32_t count) {
        if (count < 0 || count > 4) throw ArgumentOutOfRangeException("value", "The vsync count is 0..4.");
        S().vSyncCount = count;
    }
    static AnisotropicFiltering anisotropicFiltering() noexcept { return S().anisotropic; }
    static void SetAnisotropicFiltering(AnisotropicFiltering mode) {
        if (static_cast<int32_t>(mode) < 0 || static_cast<int32_t>(mode) > 2)
            throw ArgumentOutOfRangeException("value", "Unknown anisotropic filtering mode.");
        S().anisotropic = mode;
    }
    // Scales the distances at which level-of-detail meshes switch; above 0.
    static float lodBias() noexcept { return S().lodBias; }
    static void SetLodBias(float bias) {
        if (!(std::isfinite(bias) && bias > 0.0f)) throw ArgumentOutOfRangeException("value", "The LOD bias is above 0.");
        S().lodBias = bias;
    }
    // The finest LOD level used (0: the finest there is).
    static int32_t maximumLODLevel() noexcept { return S().maximumLODLevel; }
    static void SetMaximumLODLevel(int32_t level) {
        if (level < 0) throw ArgumentOutOfRangeException("value", "The maximum LOD level is 0 or more.");
        S().maximumLODLevel = level;
    }
    // Mip levels dropped from every texture (0: full size).
    static int32_t globalTextureMipmapLimit() noexcept { return S().mipmapLimit; }
    static void SetGlobalTextureMipmapLimit(int32_t limit) {
        if (limit < 0 || limit > 14) throw ArgumentOutOfRangeException("value", "The mip limit is 0..14.");
        S().mipmapLimit = limit;
    }
    static SkinWeights skinWeights() noexcept { return S().skinWeights; }
    static void SetSkinWeights(SkinWeights weights) {
        const auto v = static_cast<int32_t>(weights);
        if (v != 1 && v != 2 && v != 4 && v != 255) throw ArgumentOutOfRangeException("value", "Unknown skin weights.");
        S().skinWeights = weights;
    }
    // The highest shader level of detail any shader runs at.
    static int32_t globalMaximumShaderLOD() noexcept { return S().maximumShaderLOD; }
    static void SetGlobalMaximumShaderLOD(int32_t lod) {
        if (lod < 0) throw ArgumentOutOfRangeException("value", "A shader LOD is 0 or more.");
        S().maximumShaderLOD = lod;
    }
    // Scale of the headset's eye textures against their default size, 0.1 .. 2.
    static float eyeTextureResolutionScale() noexcept { return S().eyeTextureScale; }
    static void SetEyeTextureResolutionScale(float scale) {
        if (!(std::isfinite(scale) && scale >= 0.1f && scale <= 2.0f))
            throw ArgumentOutOfRangeException("value", "The eye-texture scale is 0.1..2.");
        S().eyeTextureScale = scale;
    }

    // Frames per second the application aims for; -1 leaves it to the platform.
    static int32_t targetFrameRate() noexcept { return S().targetFrameRate; }
    static void SetTargetFrameRate(int32_t frameRate) {
        if (frameRate != -1 && frameRate <= 0)
            throw ArgumentOutOfRangeException("value", "The target frame rate is above 0, or -1.");
        S().targetFrameRate = frameRate;
    }

    static void Reset() noexcept { S() = State{}; }

private:
    struct State {
        int32_t level = 0;
        bool lastAppliedExpensive = false;
        int32_t antiAliasing = 0;
        int32_t vSyncCount = 1;
        AnisotropicFiltering anisotropic = AnisotropicFiltering::Enable;
        float lodBias = 1.0f;
        int32_t maximumLODLevel = 0;
        int32_t mipmapLimit = 0;
        SkinWeights skinWeights = SkinWeights::FourBones;
        int32_t maximumShaderLOD = 2147483647;
        float eyeTextureScale = 1.0f;
        int32_t targetFrameRate = -1;
    };
    static State& S() noexcept {
        static State state;
        return state;
    }
};

} // namespace Engine
