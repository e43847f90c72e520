/*
 * Keeps the paint of one renderer in textures laid out by the mesh's UVs: albedo, packed and a wet
 * map, bound through the renderer's property block. Painting calls record into one shared command
 * buffer, run it at once and raise the changed event. LateUpdate rebuilds stale mips and, for a
 * while after a wet plane, dries the wet map and smears and fades the paint. Those passes read one
 * texture and write its spare, so the bindings and _multiTargets must follow the swapped handles.
 * Create must run before painting; ReleaseAll undoes it.
 */
#include "game/lit-decals/LitDecalRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/camera/Graphics.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Rendering::LitDecal {

using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using ::Verrin::Rendering::ApplyWetPlaneLitDecalEvent;

namespace {

// Looked up once for the class.
struct Ids {
    int decalAlbedo = Engine::Shader::PropertyToID("_DecalAlbedo");
    int decalPacked = Engine::Shader::PropertyToID("_DecalPacked");
    int readAlbedo = Engine::Shader::PropertyToID("_ReadAlbedo");
    int readPacked = Engine::Shader::PropertyToID("_ReadPacked");
    int decalMatrix = Engine::Shader::PropertyToID("_DecalMatrix");
    int wetMap = Engine::Shader::PropertyToID("_WetMap");
    int readWetMap = Engine::Shader::PropertyToID("_ReadWetMap");
    int wetPlane = Engine::Shader::PropertyToID("_WetPlane");
    int wetColor = Engine::Shader::PropertyToID("_WetColor");
    int dryAmount = Engine::Shader::PropertyToID("_DryAmount");
    int smearMap = Engine::Shader::PropertyToID("_SmearMap");
    int smearMapTiling = Engine::Shader::PropertyToID("_SmearMapTiling");
    int smearAmount = Engine::Shader::PropertyToID("_SmearAmount");
    int fadeAmount = Engine::Shader::PropertyToID("_FadeAmount");
    int wetSmearPower = Engine::Shader::PropertyToID("_WetSmearPower");
    int smoothnessMultiplier = Engine::Shader::PropertyToID("_SmoothnessMultiplier");
    // The surface shaders name it with a leading blank.
    int albedoColor = Engine::Shader::PropertyToID(" _AlbedoColor");
    int normalStrength = Engine::Shader::PropertyToID("_NormalStrength");
    int smoothness = Engine::Shader::PropertyToID("_Smoothness");
    int packedAlpha = Engine::Shader::PropertyToID("_PackedAlpha");
};

// The ids are made on the first call, not during static initialisation, so the shader system is
// not needed before something here is used.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

// Puts the active render target back however the operation ends.
class ActiveTargetScope {
public:
    ActiveTargetScope() : _saved(Engine::RenderTexture::active()) {}
    ~ActiveTargetScope() { Engine::RenderTexture::SetActive(_saved.Get()); }
    // A copy would put the target back a second time when it ended, perhaps over a newer one.
    ActiveTargetScope(const ActiveTargetScope&) = delete;
    ActiveTargetScope& operator=(const ActiveTargetScope&) = delete;

private:
    Engine::Handle<Engine::RenderTexture> _saved;
};

// Returns a texture the caller must keep in a handle; ReleaseAll destroys those held by this
// class.
Engine::RenderTexture* MakeTexture(const Engine::RenderTextureDescriptor& descriptor, const std::string& name) {
    auto* texture = new Engine::RenderTexture(descriptor);
    texture->SetName(name);
    return texture;
}

// The whole steps of 1/256 owed by `buildUp`, taken off it.
float TakeWholeSteps(float& buildUp) {
    // A build-up of 0.01 is 2.56 steps: 2/256 = 0.0078125 is returned and about 0.0022 stays for
    // later frames. Below one step the result is 0 and nothing is lost.
    const float step = std::floor(buildUp * 256.0f) / 256.0f;
    buildUp -= step;
    return step;
}

// What one frame adds to a build-up over `duration`. A duration of zero or less (or not a number)
// owes the whole range at once instead of an endless build-up that would never be paid off.
float BuildUpOf(float deltaTime, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    return deltaTime / duration;
}

// Accepting null lets ReleaseAll run after a partial Create, or a second time.
void DestroyNow(Engine::Object* object) {
    if (object != nullptr) Engine::Object::DestroyImmediate(object);
}

} // namespace

// Copies the settings alone. Textures, blit material, command buffer and subscription stay with
// the source, because each instance destroys its own in ReleaseAll; the copy builds its set in
// Create.
LitDecalRenderer::LitDecalRenderer(const LitDecalRenderer& other)
    : Engine::SceneComponent(other),
      _resolution(other._resolution),
      _wetMapResolution(other._wetMapResolution),
      _blitShader(other._blitShader),
      _dryDuration(other._dryDuration),
      _wetSmearMap(other._wetSmearMap),
      _wetSmearMapTiling(other._wetSmearMapTiling),
      _wetSmearAmount(other._wetSmearAmount),
      _wetSmearPower(other._wetSmearPower),
      _wetFadeDuration(other._wetFadeDuration) {}

void LitDecalRenderer::Awake() {
    _renderer = sceneObject().GetComponent<Engine::Renderer>();
    ::Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity);
    // Just a warning: the textures are still made and FullBlit still works, while Project and wet
    // planes return early because PaintedMesh finds no mesh.
    if (_renderer.IsNull()) Engine::Log::Warning("LitDecalRenderer has no renderer on its object to paint.", this);
    Create();
}

// Safe to repeat: each resource is built only when its handle is null, so Awake and OnEnable can
// both call it. Ends with Clear when paint textures were made, which also raises the changed event
// from inside Awake or OnEnable.
void LitDecalRenderer::Create() {
    if (_clearTexture.IsNull()) {
        auto* clear = new Engine::Texture2D(1, 1, Engine::TextureFormat::RGBA32, false);
        clear->SetName("Lit Decal Clear");
        clear->SetPixel(0, 0, Engine::Color(0, 0, 0, 0));
        _clearTexture = clear;
    }
    if (Engine::Renderer* renderer = _renderer.Get()) renderer->GetPropertyBlock(_propertyBlock);

    bool made = false;
    const int size = std::max(_resolution, 1);
    Engine::RenderTextureDescriptor paint;
    paint.width = paint.height = size;
    paint.colorFormat = Engine::RenderTextureFormat::ARGB32;
    paint.depthBufferBits = 0;
    paint.useMipMap = true;
    // Mips are built by RegenerateMips instead, so several paintings in one frame cost a single
    // rebuild in LateUpdate.
    paint.autoGenerateMips = false;
    // A size of 1024 gives 10 levels and 1000 gives 9; a size of 1 gives 0, which the max lifts to
    // 1.
    paint.mipCount = std::max(1, static_cast<int>(std::floor(std::log2(static_cast<double>(size)))));
    paint.sRGB = true;
    if (_albedoTexture.IsNull()) {
        _albedoTexture = MakeTexture(paint, "Lit Decal Albedo");
        // The spare shares the descriptor because the two swap roles in RefreshWetMap. The null
        // test looks at the first of the pair, so both must be made and released together.
        _pongAlbedoTexture = MakeTexture(paint, "Lit Decal Albedo Pong");
        made = true;
    }
    if (_packedTexture.IsNull()) {
        Engine::RenderTextureDescriptor packed = paint;
        // Packed values are stored linear, without the sRGB conversion that albedo gets.
        packed.sRGB = false;
        _packedTexture = MakeTexture(packed, "Lit Decal Packed");
        _pongPackedTexture = MakeTexture(packed, "Lit Decal Packed Pong");
        made = true;
    }
    if (_wetMap.IsNull()) {
        Engine::RenderTextureDescriptor wet;
        wet.width = wet.height = std::max(_wetMapResolution, 1);
        wet.colorFormat = Engine::RenderTextureFormat::ARGB32;
        wet.useMipMap = false;
        _wetMap = MakeTexture(wet, "Lit Decal Wet Map");
        _pongWetMap = MakeTexture(wet, "Lit Decal Wet Map Pong");
    }
    if (made) _texturesDirty = true;
    // These are copies of the handles, not references, so they have to be set again whenever the
    // pair is swapped.
    _multiTargets = {_albedoTexture, _packedTexture};

    if (_commandBuffer.IsNull()) _commandBuffer = new Engine::CommandBuffer(CommandBufferName);
    if (!_sheetFactory) _sheetFactory = std::make_unique<Engine::PropertySheetFactory>();
    BlitSheet();
    // The mesh passes (wet plane and smear) draw with this material; the fullscreen passes (copy
    // and dry) use the property sheet's own, so the two sets of values stay apart.
    if (_blitMaterial.IsNull()) {
        auto* material = new Engine::Material(_blitShader);
        material->SetName("Lit Decal Blit");
        _blitMaterial = material;
    }
    // Must come last: Clear returns without doing anything while there is no command buffer.
    if (made) Clear();
}

void LitDecalRenderer::OnEnable() {
    Create();
    BindTextures();
    // _listenedEntity records where the subscription was made. Testing it keeps a repeated enable
    // from subscribing twice, and OnDisable unsubscribes from that same entity.
    if (_listenedEntity.IsNull() && !_entity.IsNull()) {
        _listenedEntity = _entity;
        EntityEventListenerDelegateExtensions::SubscribeTo<&LitDecalRenderer::OnWetPlane>(_listenedEntity, this, 0);
    }
}

void LitDecalRenderer::OnDisable() {
    if (_listenedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&LitDecalRenderer::OnWetPlane>(_listenedEntity, this);
    _listenedEntity = ::Verrin::Entities::Entity::Null;
}

void LitDecalRenderer::OnDestroy() { ReleaseAll(); }

// Destroys what Create made and nulls the handles, so no pointer to a dead texture is left in
// them. Afterwards the painting methods return early on the null command buffer, and a new Create
// would build the set again.
void LitDecalRenderer::ReleaseAll() {
    for (Engine::Handle<Engine::RenderTexture>* texture :
         {&_albedoTexture, &_pongAlbedoTexture, &_packedTexture, &_pongPackedTexture, &_wetMap, &_pongWetMap}) {
        DestroyNow(texture->Get());
        *texture = nullptr;
    }
    DestroyNow(_clearTexture.Get());
    _clearTexture = nullptr;
    DestroyNow(_blitMaterial.Get());
    _blitMaterial = nullptr;
    if (Engine::CommandBuffer* buffer = _commandBuffer.Get()) buffer->Release();
    _commandBuffer = nullptr;
    if (_sheetFactory) _sheetFactory->Release();
    _multiTargets = {};
}

// Needs the sheet factory, which is dereferenced unchecked. Callers test the command buffer first,
// and Create makes both.
Engine::PropertySheet& LitDecalRenderer::BlitSheet() { return _sheetFactory->Get(_blitShader); }

Engine::Material* LitDecalRenderer::BlitSheetMaterial() const {
    return _sheetFactory ? _sheetFactory->Get(_blitShader).material() : nullptr;
}

// Reads the renderer's present block, lets `change` edit it and writes it back, so values set by
// others are kept. Without a renderer `change` is not called at all.
template <class F>
void LitDecalRenderer::ChangePropertyBlock(F&& change) {
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    renderer->GetPropertyBlock(_propertyBlock);
    change(_propertyBlock);
    renderer->SetPropertyBlock(_propertyBlock);
}

// Points the surface shader at the present textures and sets its tint and strengths to 1.
// RefreshWetMap later rebinds just the textures it swaps.
void LitDecalRenderer::BindTextures() {
    const Ids& id = Id();
    ChangePropertyBlock([&](Engine::MaterialPropertyBlock& block) {
        block.SetTexture(id.decalAlbedo, _albedoTexture.Get());
        block.SetTexture(id.decalPacked, _packedTexture.Get());
        block.SetTexture(id.wetMap, _wetMap.Get());
        block.SetColor(id.albedoColor, Engine::Color(1, 1, 1, 1));
        block.SetFloat(id.normalStrength, 1.0f);
        block.SetFloat(id.smoothness, 1.0f);
        block.SetFloat(id.packedAlpha, 1.0f);
    });
}

// Slot 0 is albedo and slot 1 is packed; the shader passes write their outputs in this order.
std::array<Engine::RenderTexture*, 2> LitDecalRenderer::Targets() const {
    return {_multiTargets[0].Get(), _multiTargets[1].Get()};
}

void LitDecalRenderer::SetTextureSpaceProjection(Engine::CommandBuffer& buffer) const {
    // UVs 0..1 fill the target, so the mesh is drawn unwrapped in its texture space.
    buffer.SetViewProjectionMatrices(Engine::Matrix4x4::identity(), Engine::Matrix4x4::Ortho(0, 1, 0, 1, -1, 100));
}

// Finds the mesh to draw and, in `objectToWorld`, where it stands. Returns null without a
// renderer, mesh filter or mesh, and callers must then not use the matrix.
Engine::Mesh* LitDecalRenderer::PaintedMesh(Engine::Matrix4x4& objectToWorld) const {
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return nullptr;
    if (auto* skinned = dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer)) {
        // The skin is posed by its bones: its own transform says nothing of where the mesh is.
        if (Engine::Transform* root = skinned->rootBone())
            objectToWorld = Engine::Matrix4x4::TRS(root->position(), root->rotation(), Engine::Vector3::one());
        else
            objectToWorld = skinned->transform().localToWorldMatrix();
        return skinned->sharedMesh();
    }
    objectToWorld = renderer->transform().localToWorldMatrix();
    const auto* filter = renderer->sceneObject().GetComponent<Engine::MeshFilter>();
    return filter == nullptr ? nullptr : filter->sharedMesh();
}

// An exception thrown by a listener is logged and does not reach the painting caller. The painting
// methods call this after their ActiveTargetScope has closed, so listeners find the earlier render
// target active again.
void LitDecalRenderer::RaiseDecalChanged() {
    Engine::BusyScope busy(this);
    _decalChangedEvent.InvokeGuarded([this](const std::exception& e) { Engine::Log::Exception(e, this); });
}

void LitDecalRenderer::Clear() {
    Engine::CommandBuffer* buffer = _commandBuffer.Get();
    if (buffer == nullptr) return;
    {
        ActiveTargetScope target;
        // The buffer is shared and keeps its commands after running, so every operation empties it
        // first; otherwise the previous drawing would run again.
        buffer->Clear();
        // The spares of albedo and packed are cleared too. The smear pass draws through the mesh,
        // so texels outside its UVs keep what the spare held, and old marks could return after a
        // swap.
        for (Engine::RenderTexture* texture :
             {_albedoTexture.Get(), _pongAlbedoTexture.Get(), _packedTexture.Get(), _pongPackedTexture.Get(), _wetMap.Get()}) {
            if (texture == nullptr) continue;
            buffer->SetRenderTarget(texture);
            buffer->ClearRenderTarget(false, true, Engine::Color(0, 0, 0, 0));
        }
        Engine::Graphics::ExecuteCommandBuffer(*buffer);
    }
    // Painting writes the top level alone; the flag has LateUpdate bring the smaller mips up to
    // date.
    _texturesDirty = true;
    RaiseDecalChanged();
}

void LitDecalRenderer::FullBlit(const Engine::Texture2D* albedoTexture, const Engine::Texture2D* packedTexture,
                                float smoothnessMultiplier) {
    Engine::CommandBuffer* buffer = _commandBuffer.Get();
    if (buffer == nullptr) return;
    const Ids& id = Id();
    // A null texture is replaced by the 1x1 clear texture, so the pass has both inputs bound and
    // not one left over from an earlier call.
    const Engine::Texture2D* albedo = albedoTexture != nullptr ? albedoTexture : _clearTexture.Get();
    const Engine::Texture2D* packed = packedTexture != nullptr ? packedTexture : _clearTexture.Get();
    {
        ActiveTargetScope target;
        Engine::PropertySheet& sheet = BlitSheet();
        sheet.properties().SetTexture(id.decalAlbedo, albedo);
        sheet.properties().SetTexture(id.decalPacked, packed);
        sheet.properties().SetFloat(id.smoothnessMultiplier, smoothnessMultiplier);
        buffer->Clear();
        const std::array<Engine::RenderTexture*, 2> targets = Targets();
        // Writes albedo and packed in one draw. The sheet is shared with the dry pass, so each
        // user sets its own inputs just before drawing.
        buffer->BlitFullscreen(albedo, targets, targets[0], sheet.material(), CopyPass, &sheet.properties(), false);
        Engine::Graphics::ExecuteCommandBuffer(*buffer);
    }
    _texturesDirty = true;
    RaiseDecalChanged();
}

void LitDecalRenderer::FullBlit(Engine::Material* material, int pass, const Engine::MaterialPropertyBlock* propertyBlock) {
    // A null material is a caller's mistake and throws, even on a layer that is not set up; a
    // missing command buffer is tolerated and returns quietly.
    if (material == nullptr) throw Engine::ArgumentNullException("material");
    Engine::CommandBuffer* buffer = _commandBuffer.Get();
    if (buffer == nullptr) return;
    {
        ActiveTargetScope target;
        buffer->Clear();
        const std::array<Engine::RenderTexture*, 2> targets = Targets();
        buffer->SetRenderTarget(targets, targets[0]);
        buffer->DrawMesh(Engine::PostProcessing::fullscreenTriangle(), Engine::Matrix4x4::identity(), material, 0, pass,
                         propertyBlock);
        Engine::Graphics::ExecuteCommandBuffer(*buffer);
    }
    _texturesDirty = true;
    RaiseDecalChanged();
}

void LitDecalRenderer::Project(Engine::Material* decalMaterial, const Engine::Matrix4x4& worldToDecalMatrix) {
    if (decalMaterial == nullptr) throw Engine::ArgumentNullException("decalMaterial");
    Engine::CommandBuffer* buffer = _commandBuffer.Get();
    Engine::Matrix4x4 objectToWorld;
    Engine::Mesh* mesh = PaintedMesh(objectToWorld);
    if (buffer == nullptr || mesh == nullptr) return;
    {
        ActiveTargetScope target;
        // Takes a vertex from object to world to decal box. In a box 0.2 wide, a point 0.1 from
        // the centre along that axis lands at 0.5. The value stays on the caller's material, but
        // the draw runs before this method returns, so one material can serve several calls in a
        // row.
        decalMaterial->SetMatrix(Id().decalMatrix, worldToDecalMatrix * objectToWorld);
        buffer->Clear();
        const std::array<Engine::RenderTexture*, 2> targets = Targets();
        buffer->SetRenderTarget(targets, targets[0]);
        SetTextureSpaceProjection(*buffer);
        buffer->DrawMesh(mesh, Engine::Matrix4x4::identity(), decalMaterial, 0, 0);
        Engine::Graphics::ExecuteCommandBuffer(*buffer);
    }
    _texturesDirty = true;
    RaiseDecalChanged();
}

void LitDecalRenderer::Project(Engine::Material* decalMaterial, Engine::Vector3 position, Engine::Quaternion rotation,
                               Engine::Vector3 scale) {
    // The TRS maps the box into the world; its inverse is what the other overload expects.
    Project(decalMaterial, Engine::Matrix4x4::TRS(position, rotation, scale).inverse());
}

// The event is consumed before the work, so it counts as handled even if ApplyWetPlane returns
// early for want of a mesh or texture.
void LitDecalRenderer::OnWetPlane(ApplyWetPlaneLitDecalEvent& wetPlane) {
    ::Verrin::Entities::Events::EntityEvents::ConsumeEvent();
    ApplyWetPlane(wetPlane);
}

void LitDecalRenderer::ApplyWetPlane(const ApplyWetPlaneLitDecalEvent& wetPlane) {
    Engine::CommandBuffer* buffer = _commandBuffer.Get();
    Engine::Material* blit = _blitMaterial.Get();
    Engine::Matrix4x4 objectToWorld;
    Engine::Mesh* mesh = PaintedMesh(objectToWorld);
    if (buffer == nullptr || blit == nullptr || mesh == nullptr || _wetMap.IsNull()) return;
    {
        ActiveTargetScope target;
        const Ids& id = Id();
        buffer->Clear();
        buffer->SetRenderTarget(_wetMap.Get());
        SetTextureSpaceProjection(*buffer);
        const Engine::Vector3 normal = wetPlane.Plane.normal();
        // Packed as normal then distance: normal (0, 1, 0) with distance -2 is sent as (0, 1, 0,
        // -2).
        blit->SetVector(id.wetPlane, Engine::Vector4(normal.x, normal.y, normal.z, wetPlane.Plane.distance()));
        blit->SetColor(id.wetColor, wetPlane.Color);
        buffer->DrawMesh(mesh, Engine::Matrix4x4::identity(), blit, 0, WetPlanePass);
        Engine::Graphics::ExecuteCommandBuffer(*buffer);
    }
    // Opens or extends the time window in which LateUpdate calls RefreshWetMap. The mips are not
    // marked stale, as the wet map has none and the paint is untouched so far.
    _timeWetMapUpdated = Engine::Time::timeAsDouble();
    RaiseDecalChanged();
}

void LitDecalRenderer::RegenerateMips() {
    if (Engine::RenderTexture* albedo = _albedoTexture.Get()) albedo->GenerateMips();
    if (Engine::RenderTexture* packed = _packedTexture.Get()) packed->GenerateMips();
}

void LitDecalRenderer::LateUpdate() {
    if (_texturesDirty) {
        // Lowered before the rebuild; any painting from here on raises it again for the next
        // frame.
        _texturesDirty = false;
        RegenerateMips();
    }
    // The extra second lets the last drying steps finish: with a _dryDuration of 5 the refresh
    // runs until 6 seconds after the latest wet plane, then stops costing anything.
    if (Engine::Time::timeAsDouble() - _timeWetMapUpdated < static_cast<double>(_dryDuration) + 1.0)
        RefreshWetMap(Engine::Time::deltaTime());
}

// Dries first, then smears and fades the paint by the dried map. Raises no changed event, so
// listeners are not told of this gradual change.
void LitDecalRenderer::RefreshWetMap(float deltaTime) {
    Engine::CommandBuffer* buffer = _commandBuffer.Get();
    Engine::Material* blit = _blitMaterial.Get();
    if (buffer == nullptr || blit == nullptr) return;
    const Ids& id = Id();
    ActiveTargetScope target;

    // The map has eight bits a channel, so tiny amounts would be lost to rounding and are saved up
    // instead. At 60 frames a second and a duration of 10, a frame adds about 0.43 of a step, so
    // the first pass runs on the third frame.
    _dryingBuildUp += BuildUpOf(deltaTime, _dryDuration);
    if (_dryingBuildUp * 256.0f >= 1.0f) {
        // A frame longer than the duration can owe more than the whole range: 3 seconds over a
        // duration of 2 gives 1.5, which is cut to 1.
        const float dry = std::min(TakeWholeSteps(_dryingBuildUp), 1.0f);
        if (!(_dryDuration > 0.0f)) _dryingBuildUp = 0.0f;
        Engine::PropertySheet& sheet = BlitSheet();
        sheet.properties().SetTexture(id.readWetMap, _wetMap.Get());
        sheet.properties().SetFloat(id.dryAmount, dry);
        buffer->Clear();
        buffer->BlitFullscreen(nullptr, _pongWetMap.Get(), sheet.material(), DryPass, &sheet.properties());
        // The pass was recorded with the spare as its target, so after the swap _wetMap names the
        // texture being written, and the renderer must be pointed at it.
        std::swap(_wetMap, _pongWetMap);
        ChangePropertyBlock([&](Engine::MaterialPropertyBlock& block) { block.SetTexture(id.wetMap, _wetMap.Get()); });
        Engine::Graphics::ExecuteCommandBuffer(*buffer);
        buffer->Clear();
    }

    _wetFadeBuildUp += BuildUpOf(deltaTime, _wetFadeDuration);
    // Often 0 on short frames, but the pass below still runs, because smearing happens on each
    // refresh.
    const float fade = std::min(TakeWholeSteps(_wetFadeBuildUp), 1.0f);
    if (!(_wetFadeDuration > 0.0f)) _wetFadeBuildUp = 0.0f;

    // Swapped before drawing: the spares now hold the latest paint and are read, while the former
    // spares are written. A pass must not read the texture it is drawing into.
    std::swap(_albedoTexture, _pongAlbedoTexture);
    std::swap(_packedTexture, _pongPackedTexture);
    _multiTargets = {_albedoTexture, _packedTexture};
    ChangePropertyBlock([&](Engine::MaterialPropertyBlock& block) {
        block.SetTexture(id.decalAlbedo, _albedoTexture.Get());
        block.SetTexture(id.decalPacked, _packedTexture.Get());
    });

    blit->SetTexture(id.readAlbedo, _pongAlbedoTexture.Get());
    blit->SetTexture(id.readPacked, _pongPackedTexture.Get());
    blit->SetTexture(id.wetMap, _wetMap.Get());
    blit->SetTexture(id.smearMap, _wetSmearMap.Get());
    // Scaled by the frame time so that the smear per second does not hang on the frame rate.
    blit->SetFloat(id.smearAmount, deltaTime * _wetSmearAmount);
    blit->SetFloat(id.fadeAmount, fade);
    blit->SetFloat(id.smearMapTiling, _wetSmearMapTiling);
    blit->SetFloat(id.wetSmearPower, _wetSmearPower);

    Engine::Matrix4x4 objectToWorld;
    if (Engine::Mesh* mesh = PaintedMesh(objectToWorld)) {
        buffer->Clear();
        const std::array<Engine::RenderTexture*, 2> targets = Targets();
        buffer->SetRenderTarget(targets, targets[0]);
        SetTextureSpaceProjection(*buffer);
        buffer->DrawMesh(mesh, Engine::Matrix4x4::identity(), blit, 0, SmearPass);
        Engine::Graphics::ExecuteCommandBuffer(*buffer);
    }
    // Done here because the front textures were just redrawn, after LateUpdate had already dealt
    // with the stale flag.
    RegenerateMips();
}

} // namespace Verrin::WildWeave::Rendering::LitDecal
