/*
 * Picks the variant in two stages, with Awake keeping a seed and Start using it to choose a child
 * and switch it on.
 */
#include "game/dungeon/dressing/RandomObjectEnabler.h"

#include "engine/core/Random.h"
#include "engine/core/RandomScope.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

namespace WildWeave::Code::Spawners {

RandomObjectEnabler::RandomObjectEnabler() {
    static const bool registered =
        (Engine::ComponentTypes::Register<RandomObjectEnabler>(&RandomObjectEnabler::CopyFields), true);
    (void)registered;
}

// CopyFields leaves the copy pointing at the source's group. When that group was cloned along, the
// handle moves to the clone; otherwise the copy would switch the source's children.
void RandomObjectEnabler::OnAfterClone(const Engine::ComponentRemap& remap) {
    if (Engine::SceneObject* object = _objects.Get())
        if (Engine::Transform* copy = remap.Map(&object->transform())) _objects = Engine::Handle<Engine::SceneObject>(&copy->sceneObject());
}

void RandomObjectEnabler::Awake() { _seed = Engine::Random::Int32(); }

void RandomObjectEnabler::Start() {
    Engine::SceneObject* group = _objects.Get();
    if (group == nullptr) return;
    const int32_t count = static_cast<int32_t>(group->transform().childCount());
    if (count == 0) return;
    int32_t chosen = 0;
    {
        Engine::RandomScope scope(_seed);
        chosen = Engine::Random::Range(0, count);
    }
    // Off comes before on: if index 0 was chosen, the first child is switched back on, while the
    // reverse order would leave it hidden.
    group->transform().GetChild(0).sceneObject().SetActive(false);
    // Switching a child off may run code that destroys the group.
    if (Engine::SceneObject* live = _objects.Get())
        if (chosen < static_cast<int32_t>(live->transform().childCount()))
            live->transform().GetChild(static_cast<std::size_t>(chosen)).sceneObject().SetActive(true);
}

} // namespace WildWeave::Code::Spawners
