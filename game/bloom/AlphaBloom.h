#pragma once
// The camera's bloom, an image effect on the camera's object (IImageEffect). Each image step copies the
// camera's image into a mip-mapped working texture T through the render-thread graphics bridge
// (CopyImageSubData), has T's mips made, copies T's level `blurDownSample` into a small texture A,
// blurs A `blurIterations` times with a horizontal pass into B and a vertical pass back ("Blur iteration
// N"), then adds A over T into the destination ("Final Add Pass", pass 2, or 3 for a camera of no loaded
// scene) unless the type-wide AlphaBloomAdd is off, when nothing is written. The three textures come
// from the temporary pool and go back in the same step; one command buffer, run at once, serves every
// pass. The copies run later on the render thread in the order queued, before the passes issued after
// them; when the bridge cannot queue one, the passes work on whatever the textures hold.
//
// The brightness window is the global vector "_BloomThreshold" = (min, max, 0, 0), published when an
// instance is made or enabled; when the last enabled instance goes it becomes (100, 100, 0, 0), out of
// reach. The one scene-wide instance (Singleton) lends its settings to every bloom made after it.
//
// On a stereo camera drawing both eyes into a texture array (single-pass instanced or multiview) the
// sheet comes from `_arrayShader` with "STEREO_INSTANCING_ENABLED", every texture has the camera's two
// slices and each pass draws into both; on a double-wide one each pass draws the left eye, then the right.
//
// A downsample larger than the image allows is taken as the smallest level there is. Main thread only.
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/camera/PostProcessing.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTexture.h"
#include "packages/common/math/Range.h"
#include "packages/common/scene-objects/Singleton.h"

namespace Verrin::WildWeave::Rendering {

class AlphaBloom final : public Common::Singleton<AlphaBloom>, public Engine::IImageEffect {
public:
    static constexpr int MIP_OFFSET = 3;
    static constexpr const char* CommandBufferName = "AlphaBloom";
    static constexpr const char* StereoKeyword = "STEREO_INSTANCING_ENABLED";
    static constexpr const char* BlurIterationName = "Blur iteration {0}";
    static constexpr const char* FinalAddPassName = "Final Add Pass";
    static constexpr const char* Default2DShader = "Hidden/Verrin/AlphaBloom";
    static constexpr const char* DefaultArrayShader = "Hidden/Verrin/AlphaBloomArray";
    // Passes of the sheet's shader.
    static constexpr int BlurPass = 0, AddPass = 2, SceneViewAddPass = 3;

    AlphaBloom();
    AlphaBloom(const AlphaBloom& other);

    // Type-wide: whether the final add pass runs (true until switched); enabled instances.
    static bool AlphaBloomAdd();
    static void SetAlphaBloomAdd(bool value);
    static int countActive();

    // "_BloomThreshold" = (threshold.min, threshold.max, 0, 0); the second form with this bloom's window.
    static void UpdateThreshold(Common::Range threshold);
    void UpdateThreshold();

    // One full-screen pass of the sheet from src to dst (null: the screen), run at once under the name
    // `description`, with "_MainTex_TexelSize" of src. ArgumentNullException for a null src.
    void Blit(Engine::RenderTexture* src, Engine::RenderTexture* dst, int pass, const std::string& description);

    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) override;

    // Settings. A negative downsample or iteration count is an ArgumentOutOfRangeException; the window
    // is taken as stored (republishing it is UpdateThreshold's).
    int blurIterations() const noexcept { return _blurIterations; }
    void SetBlurIterations(int value);
    int blurDownSample() const noexcept { return _blurDownSample; }
    void SetBlurDownSample(int value);
    float bloomIntensity() const noexcept { return _bloomIntensity; }
    void SetBloomIntensity(float value) noexcept { _bloomIntensity = value; }
    Common::Range bloomThreshold() const noexcept { return _bloomThreshold; }
    void SetBloomThreshold(Common::Range value) noexcept { _bloomThreshold = value; }
    float bloomDistanceMultiplier() const noexcept { return _bloomDistanceMultiplier; }
    void SetBloomDistanceMultiplier(float value) noexcept { _bloomDistanceMultiplier = value; }
    // Editor data: the shaders of texture-array and of 2D targets.
    const std::string& arrayShader() const noexcept { return _arrayShader; }
    void SetArrayShader(std::string name) { _arrayShader = std::move(name); }
    const std::string& twoDShader() const noexcept { return _2dShader; }
    void Set2DShader(std::string name) { _2dShader = std::move(name); }

    // What it works with, for tests (null before creation; the sheet's material before first use).
    Engine::Camera* camera() const { return _camera.Get(); }
    Engine::CommandBuffer* commandBuffer() const { return _cmd.Get(); }
    Engine::Material* sheetMaterial() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::PropertySheet& PropertySheet();
    void Clear(Engine::RenderTexture* texture, bool stereo);

    std::string _arrayShader = DefaultArrayShader;
    std::string _2dShader = Default2DShader;
    int _blurIterations = 2;
    int _blurDownSample = 2;
    float _bloomIntensity = 1.0f;
    Common::Range _bloomThreshold{1.0f, 4.0f};
    float _bloomDistanceMultiplier = 1.0f;

    Engine::Handle<Engine::Camera> _camera;
    Engine::Handle<Engine::CommandBuffer> _cmd;
    std::unique_ptr<Engine::PropertySheetFactory> _sheets;
    std::string _sheetShader; // empty until the sheet is made
};

} // namespace Verrin::WildWeave::Rendering
