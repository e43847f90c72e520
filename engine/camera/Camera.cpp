/*
 * Keeps the list of enabled cameras and runs the per-frame step that takes each through culling,
 * callbacks, command buffers and image effects. One RenderState holds that list, the current
 * camera, the global callback lists, the screen size and the latest renders. Enabling a camera
 * adds it to the list and installs the step, which calls back into the camera's private methods.
 * Callbacks may disable or destroy cameras, renderers and textures at nearly any point, so the
 * code holds handles across calls and checks them again afterwards. The setters refuse bad values
 * before storing anything, so the geometry methods can rely on their ranges.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/camera/detail/CommandBufferRun.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/camera/RenderThread.h"
#include "engine/camera/detail/RenderRecords.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

struct RenderState {
    std::vector<Handle<Camera>> cameras; // enabled, in enable order
    // Scratch lists rebuilt on every use, kept so that a frame allocates nothing once they are sized:
    // the cameras in render order, and the render step's handles to them.
    std::vector<Camera*> ordered;
    std::vector<Handle<Camera>> order;
    // Written through CurrentScope while a camera is being rendered, and cleared by Reset; null
    // when no render is under way.
    Camera* current = nullptr;
    std::vector<CameraRender> latest; // the latest render step's renders
    int32_t width = 1920;
    int32_t height = 1080;
    CallbackList<void(Camera&)> preCull, preRender, postRender;
    CallbackList<void()> beforeRender;
    // The render step's frame record lives and dies with the state the step works on.
    FrameLoopHook hook{FrameLoopSteps::Render, Action::From(&RenderStep::Run)};
};

// Released after the scene content and the templates, whose cameras and callbacks leave it as they go.
RenderState& R() { return EngineState::Get<RenderState>(TeardownRank::Services); }

// The enabled cameras by depth, ties in enable order; valid until the next call. Worked out afresh each
// time (cameras come and go, depths change) into the kept list. An insertion sort: stable like
// std::stable_sort, which asks for a buffer, and as quick for the few cameras a scene has.
const std::vector<Camera*>& Ordered() {
    RenderState& r = R();
    // Handles of destroyed cameras go first, so that Get() in the loop below yields a camera that
    // can be dereferenced.
    std::erase_if(r.cameras, [](const Handle<Camera>& h) { return h.IsNull(); });
    std::vector<Camera*>& out = r.ordered;
    out.clear();
    for (const auto& h : r.cameras) {
        Camera* camera = h.Get();
        // Walks back from the end past cameras of strictly greater depth. Cameras A, B, C enabled
        // in that order with depths 1, 0, 1 come out as B, A, C: C stops behind A because equal
        // depths do not pass each other.
        auto at = out.end();
        while (at != out.begin() && camera->depth() < (*(at - 1))->depth()) --at;
        out.insert(at, camera);
    }
    return out;
}

// Marks a camera as current for a block and puts the former one back on every exit, including the
// step's many `continue`s. Restoring the saved value rather than null keeps the outer camera
// current when a callback runs the step again.
struct CurrentScope {
    explicit CurrentScope(Camera* camera) : previous(R().current) { R().current = camera; }
    ~CurrentScope() { R().current = previous; }
    Camera* previous;
};

} // namespace

Camera::Camera() {
    // The static initialiser runs once, on the first default construction. The copy constructor
    // can leave it out, since a camera to copy from must already exist.
    static const bool registered = (ComponentTypes::Register<Camera>(), true);
    (void)registered;
}

// Copies settings only. The per-eye matrices, the camera's own callback lists and the render count
// are not in the list, so a copy starts with them empty or at zero.
Camera::Camera(const Camera& other)
    : Behaviour(other), _depth(other._depth), _fieldOfView(other._fieldOfView), _near(other._near), _far(other._far),
      _orthographic(other._orthographic), _orthographicSize(other._orthographicSize), _cullingMask(other._cullingMask),
      _eventMask(other._eventMask), _rect(other._rect), _allowHDR(other._allowHDR),
      _stereoEnabled(other._stereoEnabled), _stereoMode(other._stereoMode), _clearFlags(other._clearFlags), _backgroundColor(other._backgroundColor),
      _depthTextureMode(other._depthTextureMode), _targetTexture(other._targetTexture),
      _replacementShader(other._replacementShader), _replacementTag(other._replacementTag) {}
// Attached command buffers belong to the camera that was given them, not to its copies.

Camera* Camera::main() {
    // Render order means that the tagged camera with the lowest depth wins, and among equals the
    // one enabled first.
    for (Camera* c : Ordered())
        if (c->sceneObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return Ordered(); }
Camera* Camera::current() { return R().current; }

void Camera::SetDepth(float depth) {
    // A NaN compares false with everything, so one such depth would leave the insertion sort in
    // Ordered() without a meaningful order.
    if (!std::isfinite(depth)) throw ArgumentException("A camera's depth must be finite.", "depth");
    _depth = depth;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. At 180
    // degrees the half angle would be 90, where the tangent used by ViewportToWorldPoint has no
    // finite value.
    if (!(degrees > 0.0f && degrees < 180.0f)) throw ArgumentOutOfRangeException("degrees", "The field of view must lie between 0 and 180 degrees.");
    _fieldOfView = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // The negated form catches NaN in either plane, and the separate test catches an infinite far
    // plane. Both checks come before both assignments, so a refused call leaves the old pair
    // intact.
    if (!(nearPlane > 0.0f && farPlane > nearPlane) || !std::isfinite(farPlane))
        throw ArgumentOutOfRangeException("nearPlane", "Clip planes need 0 < near < far.");
    _near = nearPlane;
    _far = farPlane;
}

namespace {
// The pixel size the camera renders into: its target texture's, else the screen's.
std::pair<float, float> TargetSize(const RenderTexture* target, int32_t screenWidth, int32_t screenHeight) {
    // A target that has been destroyed arrives here as null, which is how the camera falls back to
    // the screen size.
    if (target != nullptr) return {static_cast<float>(target->width()), static_cast<float>(target->height())};
    return {static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}
} // namespace

int32_t Camera::pixelWidth() const {
    // Rounds to the nearest pixel instead of truncating: a rect width of 0.3 on a 1024-pixel
    // target is 307.2 and gives 307, while 0.7 is 716.8 and gives 717.
    return static_cast<int32_t>(std::lround(_rect.width() * TargetSize(targetTexture(), R().width, R().height).first));
}
int32_t Camera::pixelHeight() const {
    return static_cast<int32_t>(std::lround(_rect.height() * TargetSize(targetTexture(), R().width, R().height).second));
}

void Camera::SetClearFlags(CameraClearFlags flags) {
    const auto v = static_cast<int32_t>(flags);
    // An enum class variable can hold any int32_t through a cast, so the range is checked on the
    // number; zero is not one of the enumerators and is refused.
    if (v < 1 || v > 4) throw ArgumentOutOfRangeException("value", "Unknown clear flags.");
    _clearFlags = flags;
}

void Camera::SetDepthTextureMode(DepthTextureMode mode) {
    // The flags 1, 2 and 4 together make 7, so any bit outside it is refused. Depth with
    // MotionVectors (5) passes, 8 does not, and a negative value fails through its sign bit.
    if ((static_cast<int32_t>(mode) & ~7) != 0) throw ArgumentOutOfRangeException("value", "Unknown depth texture mode.");
    _depthTextureMode = mode;
}

void Camera::SetReplacementShader(std::string shaderName, std::string tag) {
    // An empty name is the state ResetReplacementShader leaves behind, so it cannot also be a
    // shader to use. An empty tag is accepted.
    if (shaderName.empty()) throw ArgumentException("A replacement shader needs a name.", "shader");
    _replacementShader = std::move(shaderName);
    _replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() noexcept {
    _replacementShader.clear();
    _replacementTag.clear();
}
float Camera::aspect() const {
    const int32_t h = pixelHeight();
    // A rect or target that rounds to no height gives a square aspect instead of a division by
    // zero.
    return h == 0 ? 1.0f : static_cast<float>(pixelWidth()) / static_cast<float>(h);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
    if (!IsFinite(p))
        throw ArgumentException("A viewport point must be finite.", "position");
    // Half the visible height at distance z. With a 60 degree field of view and z = 10 it is 10 *
    // tan(30°), about 5.77; an orthographic camera sees the same height at any distance. In
    // perspective, z = 0 collapses every viewport point onto the camera's position.
    const float halfHeight =
        _orthographic ? _orthographicSize : p.z * std::tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Maps 0..1 to -1..1 around the view's centre, so (0.5, 0.5) lies straight ahead. Continuing
    // the example at a 16:9 aspect, x = 1 lands about 10.26 units to the right.
    const Vector3 local((2.0f * p.x - 1.0f) * halfHeight * aspect(), (2.0f * p.y - 1.0f) * halfHeight, p.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Camera space looks down -z, so flip z after the inverse pose.
    const Transform& t = transform();
    // The pose is built with unit scale, so the camera object's own scale does not stretch the
    // view. A point 5 units in front ends up at z = -5.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (_orthographic) {
        // The orthographic size is half the height: 5 shows 10 units vertically, and at 16:9 the
        // half width is about 8.89.
        const float h = _orthographicSize, w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, aspect(), _near, _far);
}

Rect Camera::pixelRect() const {
    const auto [w, h] = TargetSize(targetTexture(), R().width, R().height);
    // The corner is rounded on its own, while the size comes from pixelWidth() and pixelHeight(),
    // so the rect agrees with what those report.
    return Rect(std::round(_rect.x() * w), std::round(_rect.y() * h), static_cast<float>(pixelWidth()),
                static_cast<float>(pixelHeight()));
}

namespace {
void CheckFinite(const Matrix4x4& m) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) throw ArgumentException("A stereo matrix must be finite.", "matrix");
}
// Turns an eye into an index for the two-element matrix arrays; the accessors go through it so
// that a cast value cannot index outside them.
int EyeIndex(Camera::StereoscopicEye eye) {
    const int i = static_cast<int>(eye);
    if (i < 0 || i > 1) throw ArgumentOutOfRangeException("eye", "An eye is Left or Right.");
    return i;
}
} // namespace

Matrix4x4 Camera::GetStereoViewMatrix(StereoscopicEye eye) const {
    const auto& m = _stereoView[EyeIndex(eye)];
    // The fallback is computed on each call, so an eye without its own matrix follows the camera
    // as it moves. The projection getter works the same way.
    return m ? *m : worldToCameraMatrix();
}
Matrix4x4 Camera::GetStereoProjectionMatrix(StereoscopicEye eye) const {
    const auto& m = _stereoProjection[EyeIndex(eye)];
    return m ? *m : projectionMatrix();
}
void Camera::SetStereoViewMatrix(StereoscopicEye eye, const Matrix4x4& matrix) {
    // Both checks run before the store, so a refused call keeps the eye's earlier matrix.
    const int i = EyeIndex(eye);
    CheckFinite(matrix);
    _stereoView[i] = matrix;
}
void Camera::SetStereoProjectionMatrix(StereoscopicEye eye, const Matrix4x4& matrix) {
    const int i = EyeIndex(eye);
    CheckFinite(matrix);
    _stereoProjection[i] = matrix;
}
void Camera::ResetStereoViewMatrices() noexcept { _stereoView[0] = _stereoView[1] = std::nullopt; }
void Camera::ResetStereoProjectionMatrices() noexcept { _stereoProjection[0] = _stereoProjection[1] = std::nullopt; }

namespace {
void CheckEvent(CameraEvent event) {
    const auto i = static_cast<int32_t>(event);
    // AfterEverything serves as the upper bound here and in RunCommandBuffers, so a new event has
    // to be placed before it in the enum to be accepted and run.
    if (i < 0 || i > static_cast<int32_t>(CameraEvent::AfterEverything))
        throw ArgumentOutOfRangeException("evt", "Unknown camera event " + std::to_string(i) + ".");
}
} // namespace

void Camera::AddCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
    CheckEvent(event);
    if (buffer == nullptr) throw ArgumentNullException("buffer");
    _commandBuffers.push_back({event, Handle<CommandBuffer>(buffer)});
}
void Camera::RemoveCommandBuffer(CameraEvent event, CommandBuffer* buffer) {
    const Handle<CommandBuffer> target(buffer);
    // Also sweeps attachments whose buffer is gone, whatever their event. An unknown event is not
    // an error here; it matches no live attachment.
    std::erase_if(_commandBuffers, [&](const AttachedBuffer& a) { return a.buffer.IsNull() || (a.event == event && a.buffer == target); });
}
void Camera::RemoveCommandBuffers(CameraEvent event) {
    std::erase_if(_commandBuffers, [&](const AttachedBuffer& a) { return a.buffer.IsNull() || a.event == event; });
}
std::vector<CommandBuffer*> Camera::GetCommandBuffers(CameraEvent event) const {
    std::vector<CommandBuffer*> out;
    for (const AttachedBuffer& a : _commandBuffers)
        if (a.event == event && a.buffer) out.push_back(a.buffer.Get());
    return out;
}
int32_t Camera::commandBufferCount() const {
    int32_t n = 0;
    // Counts live buffers only, since dead entries stay in the list until a removal or the next
    // render sweeps them.
    for (const AttachedBuffer& a : _commandBuffers) n += a.buffer ? 1 : 0;
    return n;
}

CallbackList<void(Camera&)>& Camera::onPreCull() {
    RenderStep::EnsureInstalled();
    return R().preCull;
}
CallbackList<void(Camera&)>& Camera::onPreRender() {
    RenderStep::EnsureInstalled();
    return R().preRender;
}
CallbackList<void(Camera&)>& Camera::onPostRender() {
    RenderStep::EnsureInstalled();
    return R().postRender;
}
CallbackList<void()>& Camera::onBeforeRender() {
    // This list runs even when no camera is enabled, so asking for it has to install the step
    // itself rather than wait for a camera to do so.
    RenderStep::EnsureInstalled();
    return R().beforeRender;
}

void Camera::OnComponentEnable() {
    // Appending sets the order among equal depths: a camera that is disabled and enabled again
    // moves behind its equals.
    R().cameras.emplace_back(this);
    RenderStep::EnsureInstalled();
}

void Camera::SetStereoRenderingMode(StereoRenderingMode mode) {
    if (static_cast<int32_t>(mode) < 0 || static_cast<int32_t>(mode) > 3)
        throw ArgumentOutOfRangeException("mode", "Unknown stereo rendering mode.");
    _stereoMode = mode;
}

RenderTextureDescriptor Camera::imageDescriptor() const {
    RenderTextureDescriptor d;
    // A camera whose rect rounds to zero pixels still gets a texture of at least 1 by 1.
    d.width = std::max(1, pixelWidth());
    d.height = std::max(1, pixelHeight());
    d.colorFormat = _allowHDR ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::ARGB32;
    d.depthBufferBits = 24;
    if (_stereoEnabled && (_stereoMode == StereoRenderingMode::SinglePassInstanced ||
                           _stereoMode == StereoRenderingMode::SinglePassMultiview)) {
        d.dimension = TextureDimension::Tex2DArray;
        d.volumeDepth = 2;
    } else if (_stereoEnabled && _stereoMode == StereoRenderingMode::SinglePass) {
        // One target holds both eyes, so a camera 1920 pixels wide asks for 3840. MultiPass stereo
        // reaches neither branch and keeps the size of a single eye.
        d.width *= 2;
    }
    return d;
}

void Camera::OnComponentDisable() {
    const Handle<Camera> self(this);
    // Runs on disable and again on destroy, so the camera may already be absent; erasing nothing
    // is fine.
    std::erase_if(R().cameras, [&](const Handle<Camera>& h) { return h.IsNull() || h == self; });
}

int32_t Screen::width() { return R().width; }
int32_t Screen::height() { return R().height; }
void Screen::SetResolution(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) throw ArgumentOutOfRangeException("width", "The screen needs a positive width and height.");
    R().width = width;
    R().height = height;
}

void Camera::RunCommandBuffers() {
    // Sweeping first lets a camera left with only dead buffers return before the copy is made.
    std::erase_if(_commandBuffers, [](const AttachedBuffer& a) { return a.buffer.IsNull(); });
    if (_commandBuffers.empty()) return;
    // A copy: a buffer's run may not attach or remove buffers of the camera being run through.
    const std::vector<AttachedBuffer> attached = _commandBuffers;
    // Going event by event over the whole list sorts by event and keeps the order of attachment
    // within it. A at AfterEverything, B at BeforeForwardOpaque, then C at AfterEverything run as
    // B, A, C.
    for (int32_t e = 0; e <= static_cast<int32_t>(CameraEvent::AfterEverything); ++e)
        for (const AttachedBuffer& a : attached) {
            // Read from the handle on each pass, because a buffer run earlier may have led to this
            // one being released.
            CommandBuffer* buffer = a.buffer.Get();
            if (buffer == nullptr || static_cast<int32_t>(a.event) != e) continue;
            try {
                Detail::RunCommandBuffer(*buffer, a.event);
            } catch (const std::exception& ex) {
                Log::Exception(ex, this);
            }
        }
}

void Camera::RunImageEffects() {
    std::vector<IImageEffect*> found;
    sceneObject().GetComponents(found);
    if (found.empty()) return;
    // Handles: an effect may destroy or disable the ones after it.
    std::vector<std::pair<Handle<Behaviour>, IImageEffect*>> effects;
    // The interface has no enabled state of its own, so an effect takes part only if it is also a
    // Behaviour, and an active one at this moment.
    for (IImageEffect* effect : found)
        if (auto* behaviour = dynamic_cast<Behaviour*>(effect); behaviour != nullptr && behaviour->isActiveAndEnabled())
            effects.emplace_back(Handle<Behaviour>(behaviour), effect);
    if (effects.empty()) return;
    // Must be true before the raw effect pointer stored beside the handle is used, since that
    // pointer dangles once the component is destroyed.
    auto live = [&effects](std::size_t i) {
        Behaviour* b = effects[i].first.Get();
        return b != nullptr && b->isActiveAndEnabled();
    };
    // Skips a texture that was destroyed or is already back in the pool, as when an effect
    // released it itself, so nothing is released twice.
    auto giveBack = [](const Handle<RenderTexture>& texture) {
        if (RenderTexture* t = texture.Get(); t != nullptr && !RenderTexture::IsInPool(*t)) RenderTexture::ReleaseTemporary(t);
    };
    // An effect may destroy this camera, so the loop reaches it through the handle and touches no
    // member directly.
    const Handle<Camera> self(this);
    Handle<RenderTexture> source(RenderTexture::GetTemporary(imageDescriptor()));
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // A skipped effect leaves `source` alone, so the next live one receives the same image. An
        // empty source ends the work for the remaining effects.
        if (!live(i) || source.IsNull()) continue;
        bool last = true;
        // Decided afresh for each effect: if the first of three disables the third, the second
        // finds nothing live after it and writes into the camera's target.
        for (std::size_t k = i + 1; k < effects.size() && last; ++k) last = !live(k);
        RenderTexture* destination = nullptr;
        if (last) {
            if (Camera* camera = self.Get()) destination = camera->targetTexture();
        } else {
            destination = RenderTexture::GetTemporary(source.Get()->descriptor());
        }
        const Handle<RenderTexture> kept(destination);
        Behaviour* behaviour = effects[i].first.Get();
        try {
            const BusyScope busy(behaviour);
            effects[i].second->OnRenderImage(*source.Get(), destination);
        } catch (const std::exception& e) {
            Log::Exception(e, behaviour);
        } catch (...) {
            Log::Error("An image effect threw a value that is not an exception.", behaviour);
        }
        // Returned as soon as its effect is done, so the chain holds at most two temporaries at a
        // time. After the last effect `source` becomes empty rather than the destination, which
        // keeps the camera's own target from being handed to the pool.
        giveBack(source);
        source = last ? Handle<RenderTexture>() : kept;
    }
    giveBack(source);
}

namespace {
// After the camera's culling callbacks (which may force renderers off): what its frustum and culling mask
// take in.
// With `drawn` (a recorder is attached) every renderer is tested and those taken in are listed.
void MarkSeen(const Camera& camera, const std::vector<Handle<Renderer>>& renderers, std::vector<uint8_t>& seen,
              std::vector<Handle<Renderer>>* drawn) {
    Plane planes[6];
    try {
        // If the planes cannot be computed, the error is logged and this camera takes in nothing;
        // marks made by earlier cameras stay.
        GeometryUtility::CalculateFrustumPlanes(camera, std::span<Plane, 6>(planes));
    } catch (const std::exception& e) {
        Log::Exception(e, &camera);
        return;
    }
    const int32_t mask = camera.cullingMask();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // The marks are shared by all cameras of the step and are only ever set, so a second test
        // could change nothing unless this camera's own list is wanted.
        if (seen[i] != 0 && drawn == nullptr) continue;
        const Renderer* r = renderers[i].Get();
        if (r == nullptr || !r->enabled() || r->forceRenderingOff() || !r->sceneObject().activeInHierarchy()) continue;
        const int layer = r->sceneObject().layer();
        // The range test comes before the shift, which is undefined for counts outside 0..31.
        // Layer 5 tests bit 32 of the mask; the default mask of -1 has every bit set.
        if (layer < 0 || layer > 31 || (mask & (1 << layer)) == 0) continue;
        if (!GeometryUtility::TestPlanesAABB(std::span<const Plane, 6>(planes), r->bounds())) continue;
        seen[i] = 1;
        if (drawn != nullptr) drawn->push_back(renderers[i]);
    }
}
} // namespace

void RenderStep::Run() {
    RenderState& r = R();
    r.latest.clear();
    r.beforeRender.InvokeGuarded([](const std::exception& e) { Log::Exception(e); });
    // Handles: a callback may destroy a camera that has yet to render. The kept list is taken for the
    // step and given back after it, so a step run from a callback works on a list of its own.
    struct Borrowed {
        // Moving leaves the kept list empty, so a nested step starts with an empty one. The outer
        // destructor runs last and hands its own storage back.
        explicit Borrowed(std::vector<Handle<Camera>>& kept) : kept(kept), list(std::move(kept)) { list.clear(); }
        ~Borrowed() {
            list.clear();
            kept = std::move(list);
        }
        std::vector<Handle<Camera>>& kept;
        std::vector<Handle<Camera>> list;
    } borrowed(r.order);
    std::vector<Handle<Camera>>& order = borrowed.list;
    // Taken after the before-render callbacks, so cameras they enable or reorder count this frame.
    // Copying into handles is needed because a callback that calls Camera::main() or allCameras()
    // rebuilds the list Ordered() returned.
    for (Camera* c : Ordered()) order.emplace_back(c);
    // The renderers enabled as the step starts; each is marked when some camera takes it in.
    const std::vector<Handle<Renderer>> renderers = Renderer::enabledRenderers();
    std::vector<uint8_t> seen(renderers.size(), 0);
    for (const Handle<Camera>& alive : order) {
        Camera* camera = alive.Get();
        if (camera == nullptr || !camera->isActiveAndEnabled()) continue;
        auto onError = [&alive](const std::exception& e) { Log::Exception(e, alive.Get()); };
        CurrentScope scope(camera);
        r.preCull.InvokeGuarded(onError, *camera);
        // `alive` is tested first because `camera` dangles once the object is destroyed. The pair
        // is repeated after each stage that can run outside code; a camera lost on the way skips
        // its remaining stages.
        if (!alive || !camera->isActiveAndEnabled()) continue;
        camera->_preCull.InvokeGuarded(onError, *camera);
        if (!alive || !camera->isActiveAndEnabled()) continue;
        std::vector<Handle<Renderer>> drawn;
        MarkSeen(*camera, renderers, seen, Detail::RenderRecords::Active() ? &drawn : nullptr);
        r.preRender.InvokeGuarded(onError, *camera);
        if (!alive || !camera->isActiveAndEnabled()) continue;
        camera->_beforeRender.InvokeGuarded(onError, *camera);
        if (!alive || !camera->isActiveAndEnabled()) continue;
        // From here the camera counts as rendered, even if a command buffer or later callback
        // disables it.
        ++camera->_renders;
        // The name is copied, so the record can still be read after the camera is gone.
        r.latest.push_back({alive, camera->sceneObject().name(), Time::frameCount(), std::move(drawn)});
        Detail::RenderRecords::Add(r.latest.back());
        camera->RunCommandBuffers();
        if (!alive || !camera->isActiveAndEnabled()) continue;
        camera->_afterRender.InvokeGuarded(onError, *camera);
        // Only existence is checked here: a camera disabled by its own after-render callbacks
        // skips the image effects but still reaches the global post-render list.
        if (!alive) continue;
        if (camera->isActiveAndEnabled()) camera->RunImageEffects();
        if (!alive) continue;
        r.postRender.InvokeGuarded(onError, *camera);
    }
    // Applied once all cameras are done, so a renderer seen by one camera and missed by the next
    // does not flip within the frame. With no camera rendering, every renderer listed at the start
    // becomes invisible.
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (Renderer* renderer = renderers[i].Get()) renderer->SetVisible(seen[i] != 0);
    // The frame's native work is done when its rendering is.
    RenderThread::Flush();
}

const std::vector<CameraRender>& RenderStep::frameRenders() { return R().latest; }
void RenderStep::EnsureInstalled() { R().hook.Ensure(); }

void RenderStep::Reset() {
    RenderState& r = R();
    r.latest.clear();
    r.current = nullptr;
    r.width = 1920;
    r.height = 1080;
    // Live cameras stay registered and the hook stays in place, so the next step still renders
    // them; only dead handles are dropped.
    std::erase_if(r.cameras, [](const Handle<Camera>& h) { return h.IsNull(); });
    r.preCull.Clear();
    r.preRender.Clear();
    r.postRender.Clear();
    r.beforeRender.Clear();
}

} // namespace Engine
