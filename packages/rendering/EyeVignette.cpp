/*
 * Draws the eyelid mesh over a camera's view while the shared closed amount is above zero. The
 * static accessors read and write one state held by the engine, and each enabled instance reads it
 * in its before-render callback, so a change shows at the next render without notifying anyone.
 * Awake finds the camera, while OnEnable and OnDisable pair the subscription.
 */
#include "packages/rendering/EyeVignette.h"

#include "engine/camera/Graphics.h"
#include "engine/core/EngineState.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::Rendering {

namespace {
// The initial values double as the reset state, since Reset assigns a fresh instance.
struct EyeVignetteStaticState {
    float closedAmount = 0.0f;
    Engine::Color color = Engine::Color(0, 0, 0, 1);
};

// Fetched anew on each access; a cached reference could outlive the engine that owns the state.
EyeVignetteStaticState& EyeVignetteStatics() {
    return Engine::EngineState::Get<EyeVignetteStaticState>(Engine::TeardownRank::LiveObjects);
}

struct ShaderIds {
    int closedAmount = Engine::Shader::PropertyToID("_ClosedAmount");
    int scaleMultiplier = Engine::Shader::PropertyToID("_ScaleMultiplier");
    int color = Engine::Shader::PropertyToID("_Color");
    int distanceFromCamera = Engine::Shader::PropertyToID("_DistanceFromCamera");
};

// Built on the first draw that needs it, so the names are not looked up during static
// initialisation.
const ShaderIds& Ids() {
    static const ShaderIds ids;
    return ids;
}
} // namespace

float EyeVignette::ClosedAmount() noexcept { return EyeVignetteStatics().closedAmount; }

void EyeVignette::SetClosedAmount(float value) noexcept { EyeVignetteStatics().closedAmount = value; }

Engine::Color EyeVignette::Color() noexcept { return EyeVignetteStatics().color; }

void EyeVignette::SetColor(Engine::Color value) noexcept { EyeVignetteStatics().color = value; }

void EyeVignette::Reset() noexcept { EyeVignetteStatics() = EyeVignetteStaticState{}; }

EyeVignette::EyeVignette() {
    // The subscription and the block are per instance: a copy starts with neither.
    static const bool registered = (Engine::ComponentTypes::Register<EyeVignette>(+[](const EyeVignette& from, EyeVignette& to) {
                                        to._occlusionMesh = from._occlusionMesh;
                                        to._material = from._material;
                                        to._distanceFromCamera = from._distanceFromCamera;
                                        to._scaleMultiplier = from._scaleMultiplier;
                                    }),
                                    true);
    (void)registered;
}

// Looked up once, so a camera added to the object later is not picked up.
void EyeVignette::Awake() { _camera = sceneObject().GetComponent<Engine::Camera>(); }

void EyeVignette::OnEnable() {
    // Guards against a second subscription, which would draw the mesh twice per frame.
    if (_joined) return;
    Engine::Camera::onBeforeRender().Add(Engine::Action::From<&EyeVignette::OnBeforeRender>(this));
    _joined = true;
}

void EyeVignette::OnDisable() {
    if (!_joined) return;
    // Removal works with a newly built action because it names the same method and instance as the
    // one added.
    Engine::Camera::onBeforeRender().Remove(Engine::Action::From<&EyeVignette::OnBeforeRender>(this));
    _joined = false;
}

void EyeVignette::OnBeforeRender() {
    const float closedAmount = ClosedAmount();
    // Written as a negated comparison so that NaN also counts as open.
    if (!(closedAmount > 0.0f)) return;
    Engine::Camera* camera = _camera.Get();
    Engine::Mesh* mesh = _occlusionMesh.Get();
    Engine::Material* material = _material.Get();
    // The handles are resolved again for each render, so an asset that has gone away skips the
    // draw.
    if (camera == nullptr || mesh == nullptr || material == nullptr) return;
    const ShaderIds& ids = Ids();
    // The values go into this instance's block and not into the material, which other objects may
    // share.
    _propertyBlock.SetFloat(ids.closedAmount, closedAmount);
    _propertyBlock.SetFloat(ids.scaleMultiplier, _scaleMultiplier);
    _propertyBlock.SetFloat(ids.distanceFromCamera, _distanceFromCamera);
    _propertyBlock.SetColor(ids.color, Color());
    Engine::Graphics::DrawMesh(mesh, camera->transform().localToWorldMatrix(), material, 0, camera, 0, &_propertyBlock);
}

} // namespace Verrin::Rendering
