#pragma once
// A prototype that builds a mesh from the points it is given. As it stands only the first two points
// act: the second builds a closed bar 0.02 wide and high from (2, 2, 2) to (2, 3, 2.5), its ends placed
// by the object's first child. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "packages/mesh-building/MeshBuilder.h"

namespace Verrin::MeshBuilding {

class DrawMesh : public Engine::SceneComponent {
public:
    static constexpr const char* InteractiveObjectTag = "InteractiveObject";

    // A new builder, a mesh filter and renderer on this object showing its (empty) mesh, and the first
    // child as the end marker. The colour is not used. InvalidOperationException, with nothing added,
    // when the object has no child.
    void Instantiate(Engine::Color col);
    // Always 1. The first call keeps the point; the second builds the bar; later calls do nothing.
    int AddPoint(Engine::Vector3 aPoint);
    void DoneDrawing();

    MeshBuilder* Builder() const noexcept { return meshBuilder.get(); }
    Engine::MeshFilter* Filter() const noexcept { return filter.Get(); }

protected:
    void OnDestroy() override;

private:
    void AddQuad(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c, Engine::Vector3 d);
    void Rebuild();

    std::unique_ptr<MeshBuilder> meshBuilder;
    Engine::Handle<Engine::MeshFilter> filter;
    Engine::Handle<Engine::Transform> cube;
    // The mesh this component made last; replaced meshes are destroyed.
    Engine::Handle<Engine::Mesh> _mesh;
    Engine::Vector3 _lastPoint;
    bool _hasInitialized = false;
    bool _built = false;
};

} // namespace Verrin::MeshBuilding
