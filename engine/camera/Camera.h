#pragma once
// Cameras and the render step. Nothing is drawn: once per frame, in the frame loop's Render step, the
// engine raises the application's before-render callbacks, then "renders" every enabled, active camera
// in order of depth (ties in the order they were enabled): for each one the global pre-cull list, the
// camera's own pre-cull list (culling code marks what this camera sees), the visibility test of the
// enabled renderers (frustum and culling mask; those forced off are skipped), the global pre-render
// list, the camera's own before-render list, the render itself (counted, noted in frameRenders(), and
// running the command buffers attached to the camera, event by event in CameraEvent order, each event's
// buffers in the order they were added), the camera's own after-render list, the image step (below),
// then the global after-camera list. At the step's end every renderer tested is made visible or not
// (Renderer::isVisible) by whether some camera took it in, and the step waits for the render thread to
// carry out what the frame issued (RenderThread). Immediate draws (GL) made in these callbacks
// are recorded against the camera being rendered. Only the latest step's renders are kept; a
// RenderRecorder keeps a history for tests.
//
// The image step: when enabled components on the camera's object implement IImageEffect, the camera's
// image is a temporary texture of imageDescriptor() and each effect, in component order, gets it (or the
// previous effect's result) as source; the last one writes into the camera's target (null: the screen),
// the others into a temporary like the source. Each source goes back to the pool after its effect.
//
// Exceptions escaping a callback are logged with the camera as context and the step goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/CommandBuffer.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// Points in a camera's render where attached command buffers run, in the order they come.
enum class CameraEvent : int32_t {
    BeforeForwardOpaque = 0, AfterForwardOpaque, BeforeForwardAlpha, AfterForwardAlpha,
    BeforeImageEffects, AfterImageEffects, AfterEverything
};

// How a stereo camera draws its two eyes: a pass per eye, both side by side in one double-wide target, or
// both at once into the two slices of a texture array (instanced or multiview).
enum class StereoRenderingMode : int32_t { MultiPass = 0, SinglePass = 1, SinglePassInstanced = 2, SinglePassMultiview = 3 };

// A component on a camera's object that works on the camera's finished image (see Camera). What it
// writes to `destination` (null: the screen) is what comes after it; `source` is a temporary texture
// that lives for the call only.
class IImageEffect {
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

// What the camera's target is cleared to before it draws.
enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Extra textures the camera renders for shaders to read (flags).
enum class DepthTextureMode : int32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) noexcept {
    return static_cast<DepthTextureMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) noexcept {
    return static_cast<DepthTextureMode>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

class Camera : public Behaviour {
public:
    Camera();
    Camera(const Camera& other);

    // The first enabled camera tagged "MainCamera" in render order, or null.
    static Camera* main();
    // Enabled, active cameras in render order.
    static std::vector<Camera*> allCameras();
    // The camera being rendered, or null outside its callbacks.
    static Camera* current();

    float depth() const noexcept { return _depth; }
    void SetDepth(float depth);
    float fieldOfView() const noexcept { return _fieldOfView; }
    // Degrees, above 0 and below 180 (ArgumentOutOfRangeException otherwise).
    void SetFieldOfView(float degrees);
    float nearClipPlane() const noexcept { return _near; }
    float farClipPlane() const noexcept { return _far; }
    // 0 < near < far (ArgumentOutOfRangeException otherwise).
    void SetClipPlanes(float nearPlane, float farPlane);
    bool orthographic() const noexcept { return _orthographic; }
    void SetOrthographic(bool value) noexcept { _orthographic = value; }
    float orthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size) noexcept { _orthographicSize = size; }
    // Layers drawn, and layers that receive pointer events (0: none).
    int32_t cullingMask() const noexcept { return _cullingMask; }
    void SetCullingMask(int32_t mask) noexcept { _cullingMask = mask; }
    int32_t eventMask() const noexcept { return _eventMask; }
    void SetEventMask(int32_t mask) noexcept { _eventMask = mask; }
    // High-dynamic-range rendering, when the target allows it.
    bool allowHDR() const noexcept { return _allowHDR; }
    void SetAllowHDR(bool value) noexcept { _allowHDR = value; }
    CameraClearFlags clearFlags() const noexcept { return _clearFlags; }
    // ArgumentOutOfRangeException for a value outside the enum.
    void SetClearFlags(CameraClearFlags flags);
    Color backgroundColor() const noexcept { return _backgroundColor; }
    void SetBackgroundColor(Color color) noexcept { _backgroundColor = color; }
    DepthTextureMode depthTextureMode() const noexcept { return _depthTextureMode; }
    // ArgumentOutOfRangeException for bits outside the flags.
    void SetDepthTextureMode(DepthTextureMode mode);
    // The texture the camera renders into (null: the screen); its pixel size is the texture's then.
    // A destroyed texture reads null, and the camera goes back to the screen.
    RenderTexture* targetTexture() const { return _targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* texture) noexcept { _targetTexture = Handle<RenderTexture>(texture); }
    // Renders both eyes (the headset sets it); the per-eye matrices below are used then.
    bool stereoEnabled() const noexcept { return _stereoEnabled; }
    void SetStereoEnabled(bool value) noexcept { _stereoEnabled = value; }
    // How the eyes are drawn while stereo is on. ArgumentOutOfRangeException for a value outside the enum.
    StereoRenderingMode stereoRenderingMode() const noexcept { return _stereoMode; }
    void SetStereoRenderingMode(StereoRenderingMode mode);
    // The camera's image as the image step hands it over: the pixel size, ARGBHalf with HDR (else
    // ARGB32), a 24-bit depth buffer; a two-slice array for single-pass instanced or multiview stereo,
    // twice as wide for double-wide stereo.
    RenderTextureDescriptor imageDescriptor() const;
    // Draws every object whose shader has tag `tag` (empty: every object) with `shaderName` in place of
    // its own. ArgumentException for an empty shader name.
    void SetReplacementShader(std::string shaderName, std::string tag);
    void ResetReplacementShader() noexcept;
    const std::string& replacementShader() const noexcept { return _replacementShader; }
    const std::string& replacementTag() const noexcept { return _replacementTag; }

    // Normalised viewport, and its size in pixels of the screen (or of the target texture).
    Rect rect() const noexcept { return _rect; }
    void SetRect(Rect rect) noexcept { _rect = rect; }
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;
    float aspect() const;

    // The world point at viewport point (x, y) (0..1 across the camera's rect) and z world units in front
    // of the camera. ArgumentException for a point that is not finite.
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;

    // The camera's rect on the screen, in pixels (x, y, width, height).
    Rect pixelRect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Per-eye matrices of a stereo camera; an eye never set follows the camera's own matrices.
    // ArgumentException for a matrix that is not finite.
    enum class StereoscopicEye : int32_t { Left = 0, Right = 1 };
    Matrix4x4 GetStereoViewMatrix(StereoscopicEye eye) const;
    Matrix4x4 GetStereoProjectionMatrix(StereoscopicEye eye) const;
    void SetStereoViewMatrix(StereoscopicEye eye, const Matrix4x4& matrix);
    void SetStereoProjectionMatrix(StereoscopicEye eye, const Matrix4x4& matrix);
    void ResetStereoViewMatrices() noexcept;
    void ResetStereoProjectionMatrices() noexcept;

    // Runs `buffer` at `event` each time the camera renders, until removed or released; a buffer added
    // twice runs twice. ArgumentNullException for a null buffer, ArgumentOutOfRangeException for an
    // unknown event.
    void AddCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    // Removes every attachment of `buffer` at `event`.
    void RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers() noexcept { _commandBuffers.clear(); }
    // The live buffers attached at `event`, in run order.
    std::vector<CommandBuffer*> GetCommandBuffers(CameraEvent event) const;
    int32_t commandBufferCount() const;

    CallbackList<void(Camera&)>& preCull() noexcept { return _preCull; }
    CallbackList<void(Camera&)>& beforeRender() noexcept { return _beforeRender; }
    CallbackList<void(Camera&)>& afterRender() noexcept { return _afterRender; }
    int64_t renderCount() const noexcept { return _renders; }

    // Every camera, just before it culls (ahead of its pre-render callbacks).
    static CallbackList<void(Camera&)>& onPreCull();
    // Every camera, before and after it renders.
    static CallbackList<void(Camera&)>& onPreRender();
    static CallbackList<void(Camera&)>& onPostRender();
    // Once per frame before any camera renders.
    static CallbackList<void()>& onBeforeRender();

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override { OnComponentDisable(); }

private:
    friend struct RenderStep;
    void RunCommandBuffers();
    void RunImageEffects();
    float _depth = 0.0f;
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    int32_t _cullingMask = -1;
    int32_t _eventMask = -1;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    bool _allowHDR = true;
    bool _stereoEnabled = false;
    StereoRenderingMode _stereoMode = StereoRenderingMode::MultiPass;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;
    Handle<RenderTexture> _targetTexture;
    std::string _replacementShader, _replacementTag;
    int64_t _renders = 0;
    CallbackList<void(Camera&)> _preCull, _beforeRender, _afterRender;
    std::optional<Matrix4x4> _stereoView[2], _stereoProjection[2];
    struct AttachedBuffer {
        CameraEvent event;
        Handle<CommandBuffer> buffer;
    };
    std::vector<AttachedBuffer> _commandBuffers;
};

// The screen the cameras render to.
class Screen {
public:
    static int32_t width();
    static int32_t height();
    // Positive sizes only (ArgumentOutOfRangeException otherwise).
    static void SetResolution(int32_t width, int32_t height);
};

struct CameraRender {
    Handle<Camera> camera;
    std::string cameraName;
    int32_t frame = 0;
    // The renderers this camera took in (enabled, not forced off, on an active object, in its culling
    // mask and frustum), in enabled-renderer order. Filled only while a RenderRecorder is attached, so
    // that steady frames allocate nothing; empty otherwise.
    std::vector<Handle<Renderer>> renderers;
};

struct RenderStep {
    // The Render step's work (the frame loop runs it; tests may call it).
    static void Run();
    // The cameras the latest render step rendered, in order (each step starts afresh).
    static const std::vector<CameraRender>& frameRenders();
    // Installs the step into the frame loop when it is missing.
    static void EnsureInstalled();
    // Forgets the latest renders, the global lists and the screen size. For tests.
    static void Reset();
};

} // namespace Engine
