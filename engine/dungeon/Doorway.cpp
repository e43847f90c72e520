/*
 * Switches a doorway between open and blocked by toggling two lists of scene objects, and keeps
 * those lists right when the doorway is cloned. Cloning takes two steps: CopyFields copies the
 * handles as they are, then OnAfterClone points them at the cloned objects.
 */
#include "engine/dungeon/Doorway.h"

#include <cmath>

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace Engine {

Doorway::Doorway() {
    // The static makes registration run once, on the first construction.
    static const bool registered = (ComponentTypes::Register<Doorway>(&Doorway::CopyFields), true);
    (void)registered;
}

// Compares each axis separately: widths 2.0 and 2.0005 match, 2.0 and 2.002 do not. A 2 by 3
// socket does not match a 3 by 2 one.
bool Doorway::SocketsMatch(Vector2 a, Vector2 b) noexcept {
    constexpr float tolerance = 0.001f;
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

void Doorway::CopyFields(const Doorway& from, Doorway& to) {
    to._socketSize = from._socketSize;
    to._blockers = from._blockers;
    to._connectors = from._connectors;
}

void Doorway::OnAfterClone(const ComponentRemap& remap) {
    // Objects without a counterpart in the remap keep their original handle.
    for (auto* list : {&_blockers, &_connectors})
        for (Handle<SceneObject>& handle : *list)
            if (SceneObject* object = handle.Get())
                if (Transform* copy = remap.Map(&object->transform())) handle = Handle<SceneObject>(&copy->sceneObject());
}

void Doorway::ApplyUsage() {
    const bool open = used();
    for (const Handle<SceneObject>& blocker : _blockers)
        if (SceneObject* object = blocker.Get()) object->SetActive(!open);
    for (const Handle<SceneObject>& connector : _connectors)
        if (SceneObject* object = connector.Get()) object->SetActive(open);
}

Vector3 Doorway::position() const { return transform().position(); }
Vector3 Doorway::forward() const { return transform().forward(); }
Vector3 Doorway::up() const { return transform().up(); }
Vector3 Doorway::right() const { return transform().right(); }

} // namespace Engine
