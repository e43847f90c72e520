#pragma once
// The eye-occlusion vignette: a closing-eyelid mesh drawn in front of the camera on the same object. One
// class-wide amount and colour drive every vignette: ClosedAmount 0 is open, larger values close the
// view further (the damage and death effects write them). The amount and colour live in the engine's
// state, so they are back to open and black for each new engine.
//
// While enabled, the component takes part in the engine's once-per-frame before-render step: whenever
// ClosedAmount is above 0 it sets "_ClosedAmount", "_ScaleMultiplier", "_DistanceFromCamera" and
// "_Color" on its property block and draws the occlusion mesh with its material at the camera's
// local-to-world matrix, layer 0, for that camera only. Without a camera, mesh or material it draws
// nothing. Main thread only.
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Rendering {

class EyeVignette : public Engine::SceneComponent {
    friend void RegisterEyeVignetteFieldTables();

public:
    static float ClosedAmount() noexcept;
    static void SetClosedAmount(float value) noexcept;
    static Engine::Color Color() noexcept;
    static void SetColor(Engine::Color value) noexcept;

    // Back to open and black.
    static void Reset() noexcept;

    EyeVignette();

    void SetOcclusionMesh(Engine::Mesh* mesh) { _occlusionMesh = mesh; }
    void SetMaterial(Engine::Material* material) { _material = material; }
    void SetDistanceFromCamera(float value) noexcept { _distanceFromCamera = value; }
    void SetScaleMultiplier(float value) noexcept { _scaleMultiplier = value; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBeforeRender();

    Engine::Handle<Engine::Mesh> _occlusionMesh;
    Engine::Handle<Engine::Material> _material;
    float _distanceFromCamera = 1.0f;
    float _scaleMultiplier = 1.0f;
    Engine::Handle<Engine::Camera> _camera;
    Engine::MaterialPropertyBlock _propertyBlock;
    bool _joined = false;
};

} // namespace Verrin::Rendering
