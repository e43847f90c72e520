/*
 * Blurs a reduced copy of the camera's image and hands it to a final shader pass that draws to the
 * destination. OnRenderImage copies the source into a mip chain, takes one level of it, blurs that
 * back and forth between two temporary textures and sends each draw through Blit. Awake finds the
 * camera, on which the choice of shader depends, so it has to come before the first draw. The
 * brightness threshold is a global shader value shared by all blooms, and a count of the enabled
 * ones decides when it is put out of reach.
 */
#include "game/bloom/AlphaBloom.h"

#include <algorithm>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/camera/Graphics.h"
#include "engine/core/EngineState.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "packages/android-opengl/AndroidOpenGL.h"
#include "packages/android-opengl/CopyImageSubData.h"

namespace Verrin::WildWeave::Rendering {

namespace {

// Shared by all blooms: the switch for the final draw, and the number of enabled ones, by which
// OnDisable knows the last.
struct BloomState {
    bool alphaBloomAdd = true;
    int countActive = 0;
};
BloomState& State() { return Engine::EngineState::Get<BloomState>(Engine::TeardownRank::LiveObjects); }

struct Ids {
    int bloomThreshold = Engine::Shader::PropertyToID("_BloomThreshold");
    int blurDirection = Engine::Shader::PropertyToID("_BlurDirection");
    int blurIntensity = Engine::Shader::PropertyToID("_BlurIntensity");
    int blurTex = Engine::Shader::PropertyToID("_BlurTex");
    int mipLevel = Engine::Shader::PropertyToID("_MipLevel");
    int texelSize = Engine::Shader::PropertyToID("_MainTex_TexelSize");
};
// Looked up at the first call and kept, so that no shader call runs during static initialisation.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

// The threshold while no bloom is on: beyond any brightness a scene shader meets.
constexpr Common::Range Unreachable{100.0f, 100.0f};

// In these modes both eyes are slices of one texture array, so draws are instanced and a clear has
// to visit two slices.
bool DrawsToArray(const Engine::Camera* camera) {
    return camera != nullptr && camera->stereoEnabled() &&
           (camera->stereoRenderingMode() == Engine::StereoRenderingMode::SinglePassInstanced ||
            camera->stereoRenderingMode() == Engine::StereoRenderingMode::SinglePassMultiview);
}

// Here both eyes lie side by side in one texture, and Blit draws once for each.
bool DrawsDoubleWide(const Engine::Camera* camera) {
    return camera != nullptr && camera->stereoEnabled() &&
           camera->stereoRenderingMode() == Engine::StereoRenderingMode::SinglePass;
}

// Length of the full mip chain, halving the longer side down to 1: 1024 x 512 has 11 levels, 5 x 3
// has 3 (5, 2, 1) and 1 x 1 has one.
int Levels(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

Engine::RenderTexture* TakeTemporary(const Engine::RenderTextureDescriptor& descriptor) {
    Engine::RenderTexture* texture = Engine::RenderTexture::GetTemporary(descriptor);
    // Created at once because the textures are filled by a raw image copy, which needs the storage
    // to exist already.
    texture->Create();
    return texture;
}

} // namespace

AlphaBloom::AlphaBloom() {
    // The static makes the registration happen once, with the first bloom constructed; the comma
    // expression only gives it a value to hold.
    static const bool registered = (Engine::ComponentTypes::Register<AlphaBloom>(), true);
    (void)registered;
}

// A copy takes the settings; its camera, buffer and sheet are made when it wakes.
AlphaBloom::AlphaBloom(const AlphaBloom& other)
    : Singleton<AlphaBloom>(other), Engine::IImageEffect(other), _arrayShader(other._arrayShader),
      _2dShader(other._2dShader), _blurIterations(other._blurIterations), _blurDownSample(other._blurDownSample),
      _bloomIntensity(other._bloomIntensity), _bloomThreshold(other._bloomThreshold),
      _bloomDistanceMultiplier(other._bloomDistanceMultiplier) {}

bool AlphaBloom::AlphaBloomAdd() { return State().alphaBloomAdd; }
void AlphaBloom::SetAlphaBloomAdd(bool value) { State().alphaBloomAdd = value; }
int AlphaBloom::countActive() { return State().countActive; }

void AlphaBloom::UpdateThreshold(Common::Range threshold) {
    // Global, so it reaches every shader that reads the property and not just this camera's
    // passes.
    Engine::Shader::SetGlobalVector(Id().bloomThreshold, Engine::Vector4(threshold.min, threshold.max, 0.0f, 0.0f));
}

void AlphaBloom::UpdateThreshold() { UpdateThreshold(_bloomThreshold); }

void AlphaBloom::SetBlurIterations(int value) {
    // Zero is allowed: the blur loop is skipped and the final pass gets the reduced image
    // unblurred.
    if (value < 0) throw Engine::ArgumentOutOfRangeException("blurIterations", "The blur iterations are 0 or more.");
    _blurIterations = value;
}

void AlphaBloom::SetBlurDownSample(int value) {
    // Only negative values are refused. One beyond the image's last level is cut in OnRenderImage,
    // where the size is known.
    if (value < 0) throw Engine::ArgumentOutOfRangeException("blurDownSample", "The blur downsample is a mip level, 0 or more.");
    _blurDownSample = value;
}

void AlphaBloom::Awake() {
    // Every bloom takes the settings of the one found first.
    if (const AlphaBloom* first = Instance(); first != nullptr && first != this) {
        _arrayShader = first->_arrayShader;
        _2dShader = first->_2dShader;
        _blurIterations = first->_blurIterations;
        _blurDownSample = first->_blurDownSample;
        _bloomIntensity = first->_bloomIntensity;
        _bloomThreshold = first->_bloomThreshold;
        _bloomDistanceMultiplier = first->_bloomDistanceMultiplier;
    }
    _camera = sceneObject().GetComponent<Engine::Camera>();
    if (_cmd.IsNull()) _cmd = new Engine::CommandBuffer(CommandBufferName);
    _sheets = std::make_unique<Engine::PropertySheetFactory>();
    // Called for its side effect: it fixes the shader and its stereo keyword now instead of at the
    // first draw. The camera must be set by then.
    if (DrawsToArray(_camera.Get())) PropertySheet();
    UpdateThreshold();
}

void AlphaBloom::OnEnable() {
    ++State().countActive;
    // Brings back the real threshold after the last disable had put it out of reach.
    UpdateThreshold();
}

void AlphaBloom::OnDisable() {
    BloomState& state = State();
    // While another bloom is on, the threshold stays. The reset below keeps the count from going
    // under zero.
    if (--state.countActive > 0) return;
    state.countActive = 0;
    UpdateThreshold(Unreachable);
}

void AlphaBloom::OnDestroy() {
    if (Engine::CommandBuffer* cmd = _cmd.Get()) cmd->Release();
    _cmd = nullptr;
    if (_sheets) _sheets->Release();
    _sheetShader.clear();
    Singleton<AlphaBloom>::OnDestroy();
}

Engine::PropertySheet& AlphaBloom::PropertySheet() {
    if (!_sheets) _sheets = std::make_unique<Engine::PropertySheetFactory>();
    // Means that the shader was already chosen. The choice is made once, from the camera's stereo
    // mode at the first call, and stays until OnDestroy clears the name.
    const bool made = !_sheetShader.empty();
    if (!made) _sheetShader = DrawsToArray(_camera.Get()) ? _arrayShader : _2dShader;
    Engine::PropertySheet& sheet = _sheets->Get(_sheetShader);
    // Only on the call that chose the array shader; later calls get the same sheet with the
    // keyword already set.
    if (!made && _sheetShader == _arrayShader && DrawsToArray(_camera.Get()))
        if (Engine::Material* material = sheet.material()) material->EnableKeyword(StereoKeyword);
    return sheet;
}

Engine::Material* AlphaBloom::sheetMaterial() const {
    // Unlike PropertySheet it chooses nothing: before a shader is fixed the result is null.
    return _sheets && !_sheetShader.empty() ? _sheets->Get(_sheetShader).material() : nullptr;
}

void AlphaBloom::Blit(Engine::RenderTexture* src, Engine::RenderTexture* dst, int pass, const std::string& description) {
    if (src == nullptr) throw Engine::ArgumentNullException("src");
    Engine::CommandBuffer* cmd = _cmd.Get();
    if (cmd == nullptr) _cmd = cmd = new Engine::CommandBuffer(CommandBufferName);
    // The one buffer serves all draws; without this the commands of the draw before would run
    // again.
    cmd->Clear();
    cmd->SetName(description);
    Engine::PropertySheet& sheet = PropertySheet();
    const float width = static_cast<float>(src->width()), height = static_cast<float>(src->height());
    // One texel's size, then the size in texels: a 512 x 256 source gives (1/512, 1/256, 512,
    // 256). It follows src, so it is right for the full image and the reduced one alike.
    sheet.properties().SetVector(Id().texelSize, Engine::Vector4(1.0f / width, 1.0f / height, width, height));
    // The camera drawing right now, which need not be the one on this object.
    const Engine::Camera* current = Engine::Camera::current();
    if (DrawsToArray(current)) {
        cmd->BlitFullscreen(src, dst, sheet.material(), pass, &sheet.properties(), false, Engine::FullscreenBlitMode::Instanced);
    } else if (DrawsDoubleWide(current)) {
        for (int eye = 0; eye < 2; ++eye)
            cmd->BlitFullscreen(src, dst, sheet.material(), pass, &sheet.properties(), false,
                                Engine::FullscreenBlitMode::DoubleWide, eye);
    } else {
        cmd->BlitFullscreen(src, dst, sheet.material(), pass, &sheet.properties());
    }
    // Run at once and not collected: the caller changes the global blur direction between draws,
    // and each draw has to see its own.
    Engine::Graphics::ExecuteCommandBuffer(*cmd);
}

void AlphaBloom::Clear(Engine::RenderTexture* texture, bool stereo) {
    Engine::CommandBuffer* cmd = _cmd.Get();
    if (cmd == nullptr) _cmd = cmd = new Engine::CommandBuffer(CommandBufferName);
    cmd->Clear();
    cmd->SetName(CommandBufferName);
    for (int slice = 0; slice < (stereo ? 2 : 1); ++slice) {
        // One slice is bound at a time, so an array texture takes a round for each eye.
        cmd->SetRenderTarget(texture, 0, slice);
        cmd->ClearRenderTarget(false, true, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
    Engine::Graphics::ExecuteCommandBuffer(*cmd);
}

void AlphaBloom::OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) {
    const Ids& id = Id();
    const bool stereo = DrawsToArray(_camera.Get());
    if (Engine::CommandBuffer* cmd = _cmd.Get()) cmd->Clear();

    Engine::RenderTextureDescriptor description = source.descriptor();
    const int levels = Levels(description.width, description.height);
    // The level blurred: no smaller than the last one the image has.
    const int downSample = std::min(_blurDownSample, levels - 1);
    // A multisampled texture cannot hold a mip chain.
    description.msaaSamples = 1;
    description.enableRandomWrite = true;
    description.depthBufferBits = 0;
    // Three levels beyond the blurred one, or as many as there are: a 1024 wide image with a
    // downsample of 2 gets min(6, 11) = 6.
    description.mipCount = std::min(downSample + 4, levels);
    description.useMipMap = true;
    // The top level is filled by a copy, after which the smaller ones are made by an explicit
    // call.
    description.autoGenerateMips = false;
    // Back to the pool however the step ends.
    struct Held {
        // Handles not filled yet are null and skipped in the destructor, and the pool check keeps
        // a texture from being returned twice.
        Engine::Handle<Engine::RenderTexture> t, a, b;
        ~Held() {
            for (Engine::Handle<Engine::RenderTexture>* texture : {&a, &b, &t})
                if (Engine::RenderTexture* held = texture->Get(); held != nullptr && !Engine::RenderTexture::IsInPool(*held))
                    Engine::RenderTexture::ReleaseTemporary(held);
        }
    } held;
    held.t = TakeTemporary(description);
    const Engine::Handle<Engine::RenderTexture>& t = held.t;

    ::Verrin::Rendering::AndroidOpenGL::Call(::Verrin::Rendering::CopyImageSubData(&source, 0, 0, 0, 0, t.Get(), 0, 0, 0, 0, source.width(),
                                                               source.height(), source.volumeDepth()));
    // Until now only the top level has content, and the next copy reads level downSample.
    t.Get()->GenerateMips();

    description.useMipMap = false;
    description.mipCount = -1;
    // The exact size of that mip level, since the copy does not scale: 1000 >> 2 is 250. A short
    // side may shift down to 0, hence the minimum of 1.
    description.width = std::max(1, t.Get()->width() >> downSample);
    description.height = std::max(1, t.Get()->height() >> downSample);
    held.a = TakeTemporary(description);
    // Two textures, because a pass cannot read the one it draws into.
    held.b = TakeTemporary(description);
    const Engine::Handle<Engine::RenderTexture>&a = held.a, &b = held.b;

    ::Verrin::Rendering::AndroidOpenGL::Call(::Verrin::Rendering::CopyImageSubData(t.Get(), downSample, 0, 0, 0, a.Get(), 0, 0, 0, 0,
                                                               description.width, description.height,
                                                               description.volumeDepth));
    // A pooled texture may still hold an earlier image.
    Clear(b.Get(), stereo);

    for (int i = 0; i < _blurIterations; ++i) {
        const std::string name = "Blur iteration " + std::to_string(i + 1);
        // Horizontal from a to b, then vertical from b to a, so the result is in a after any
        // number of rounds.
        Engine::Shader::SetGlobalVector(id.blurDirection, Engine::Vector4(_bloomDistanceMultiplier, 0.0f, 0.0f, 0.0f));
        Blit(a.Get(), b.Get(), BlurPass, name);
        // A held the unblurred copy; from here on it only takes the vertical passes.
        if (i == 0) Clear(a.Get(), stereo);
        Engine::Shader::SetGlobalVector(id.blurDirection, Engine::Vector4(0.0f, _bloomDistanceMultiplier, 0.0f, 0.0f));
        Blit(b.Get(), a.Get(), BlurPass, name);
    }

    if (AlphaBloomAdd()) {
        Engine::Shader::SetGlobalFloat(id.blurIntensity, _bloomIntensity);
        // Blit executes its draw before it returns, so a is read before Held gives it back to the
        // pool.
        Engine::Shader::SetGlobalTexture(id.blurTex, a.Get());
        Engine::Shader::SetGlobalInt(id.mipLevel, downSample + MIP_OFFSET);
        const Engine::Camera* current = Engine::Camera::current();
        const Engine::Scene* scene = current != nullptr ? current->sceneObject().scene() : nullptr;
        // True only for a current camera outside a loaded scene; with no current camera the
        // ordinary AddPass is used.
        const bool noScene = current != nullptr && (scene == nullptr || !scene->isLoaded());
        Blit(t.Get(), destination, noScene ? SceneViewAddPass : AddPass, FinalAddPassName);
    }
}

} // namespace Verrin::WildWeave::Rendering
