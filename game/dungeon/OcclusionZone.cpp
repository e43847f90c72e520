/*
 * Ties a hand-placed box to the renderer culling system and to OcclusionZoneManager. Enabling
 * creates the culling zone, fills it with the listed renderers and then registers with the
 * manager, whose octree takes the box from Bounds; disabling undoes these steps. The lists are
 * held as handles, and small templates turn them into plain pointers and back for the editor
 * accessors, or remap them after a clone.
 */
#include "game/dungeon/OcclusionZone.h"

#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/OcclusionDoorway.h"
#include "game/dungeon/OcclusionZoneManager.h"

namespace WildWeave {

namespace {
constexpr uint8_t OcclusionSource = 0;

template <class T>
std::vector<T*> Pointers(const std::vector<Engine::Handle<T>>& handles) {
    std::vector<T*> out;
    out.reserve(handles.size());
    // Null entries are kept, so the result has the same length and order as the handle list.
    for (const auto& h : handles) out.push_back(h.Get());
    return out;
}
template <class T>
std::vector<Engine::Handle<T>> Handles(const std::vector<T*>& pointers) {
    return std::vector<Engine::Handle<T>>(pointers.begin(), pointers.end());
}
template <class T>
void Remap(std::vector<Engine::Handle<T>>& handles, const Engine::ComponentRemap& remap) {
    for (auto& h : handles) h = remap.Map(h.Get());
}
} // namespace

void OcclusionZone::InjectMembers(Engine::DI::Injector& in) { in.Optional(_rendererCullingSystem); }

Engine::Bounds OcclusionZone::WorldBounds(const Engine::Bounds& local, Engine::Vector3 position, Engine::Quaternion rotation) {
    // All eight corners: two opposite corners alone miss most of a box turned by other than quarter turns.
    const Engine::Vector3 c = local.center(), e = local.extents();
    // The box starts as a point at corner 0 (minus on all three axes), so it never takes in a
    // place the zone does not cover; the loop adds the other seven. The bits of i pick the signs:
    // i = 5 (binary 101) gives +x, -y, +z.
    Engine::Bounds box(position + rotation * (c - e), Engine::Vector3(0, 0, 0));
    for (int i = 1; i < 8; ++i) {
        const Engine::Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z));
        box.Encapsulate(position + rotation * corner);
    }
    return box;
}

Engine::Bounds OcclusionZone::Bounds() {
    // RegisterZone asks for this box, so the pose and the local box have to be final before the
    // zone is first enabled. A clone works out its own, as the copy constructor leaves the kept
    // box behind.
    if (!_calculatedBounds) _calculatedBounds = WorldBounds(_bounds, transform().position(), transform().rotation());
    return *_calculatedBounds;
}

std::vector<Engine::Renderer*> OcclusionZone::IncludedRenderers() const { return Pointers(_includedRenderers); }
void OcclusionZone::SetIncludedRenderers(const std::vector<Engine::Renderer*>& renderers) { _includedRenderers = Handles(renderers); }
std::vector<OcclusionZone*> OcclusionZone::OccludedZonesList() const { return Pointers(_occludedZones); }
void OcclusionZone::SetOccludedZones(const std::vector<OcclusionZone*>& zones) { _occludedZones = Handles(zones); }
std::vector<OcclusionDoorway*> OcclusionZone::OccludedDoorwaysList() const { return Pointers(_occludedDoorways); }
void OcclusionZone::SetOccludedDoorways(const std::vector<OcclusionDoorway*>& doorways) { _occludedDoorways = Handles(doorways); }

void OcclusionZone::OnAfterClone(const Engine::ComponentRemap& remap) {
    // The copy constructor took the lists over unchanged, so until this step they name the
    // source's objects.
    Remap(_includedRenderers, remap);
    Remap(_occludedZones, remap);
    Remap(_occludedDoorways, remap);
}

void OcclusionZone::OnEnable() {
    if (_rendererCullingSystem) {
        _id = _rendererCullingSystem->AddZone(OcclusionSource);
        for (const auto& renderer : _includedRenderers) _rendererCullingSystem->AddRendererToZone(renderer.Get(), _id);
        // The moving renderers the manager put in zones are forgotten once their culling system drops them.
        _rendererRemoved = _rendererCullingSystem->RendererRemovedEvent().Subscribe(
            RendererCullingSystem::RendererRemovedCallback::From(&OcclusionZoneManager::ForgetRenderer));
    }
    // Registered last: once the octree can return this zone, its ID is ready for the moving
    // renderers put into it.
    OcclusionZoneManager::RegisterZone(*this);
}

void OcclusionZone::OnDisable() {
    // Ended first, so nothing raised while the zone is removed reaches ForgetRenderer through this
    // subscription.
    _rendererRemoved.Reset();
    if (_rendererCullingSystem) _rendererCullingSystem->RemoveZone(_id);
    _id = {};
    OcclusionZoneManager::UnregisterZone(*this);
}

} // namespace WildWeave
