/*
 * Makes private mesh instances on request and tracks them by handle, so one destroyed elsewhere is
 * skipped at teardown.
 */
#include "engine/render/MeshFilter.h"

#include <string>

#include "engine/scene/ComponentTypes.h"

namespace Engine {

MeshFilter::MeshFilter() {
    static const bool registered = (ComponentTypes::Register<MeshFilter>(), true);
    (void)registered;
}

// _ownedInstances starts empty in the copy, so it does not destroy the source's instances, and its
// first mesh() call makes an instance of its own.
MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), _mesh(other._mesh) {}

MeshFilter::~MeshFilter() {
    for (const Handle<Mesh>& owned : _ownedInstances) {
        if (Mesh* m = owned.Get()) Object::DestroyImmediate(m);
    }
}

Mesh* MeshFilter::mesh() {
    Mesh* shared = _mesh.Get();
    for (const Handle<Mesh>& owned : _ownedInstances) {
        if (shared != nullptr && owned.Get() == shared) return shared;
    }
    Mesh* instance = shared != nullptr ? new Mesh(*shared) : new Mesh();
    instance->SetName(shared != nullptr ? shared->name() + " Instance" : std::string("Mesh Instance"));
    _ownedInstances.emplace_back(instance);
    _mesh = instance;
    return instance;
}

} // namespace Engine
