#pragma once
// The draw settings of the particle system on the same object (every system gets one): render mode,
// particle size limits on screen, the trail material and the mesh of mesh particles. Its boxes enclose the
// live particles, grown by half the largest start size; without particles, a zero box at the object.
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer();
    ParticleSystemRenderer(const ParticleSystemRenderer& other) = default;

    ParticleSystemRenderMode renderMode() const noexcept { return _renderMode; }
    void SetRenderMode(ParticleSystemRenderMode mode) noexcept { _renderMode = mode; }
    // Share of the view's height (0..1).
    float minParticleSize() const noexcept { return _minParticleSize; }
    void SetMinParticleSize(float size) noexcept { _minParticleSize = size; }
    float maxParticleSize() const noexcept { return _maxParticleSize; }
    void SetMaxParticleSize(float size) noexcept { _maxParticleSize = size; }

    Material* trailMaterial() const noexcept { return _trailMaterial.Get(); }
    void SetTrailMaterial(Material* material) noexcept { _trailMaterial = material; }
    Mesh* mesh() const noexcept { return _mesh.Get(); }
    void SetMesh(Mesh* mesh) noexcept { _mesh = mesh; }

    Bounds bounds() const override;
    Bounds localBounds() const override;

private:
    Bounds ParticleBounds(bool world) const;

    ParticleSystemRenderMode _renderMode = ParticleSystemRenderMode::Billboard;
    float _minParticleSize = 0.0f;
    float _maxParticleSize = 0.5f;
    Handle<Material> _trailMaterial;
    Handle<Mesh> _mesh;
};

} // namespace Engine
