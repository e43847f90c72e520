#pragma once
// Shows one randomly chosen variant of a group: the direct children of _objects. At Start it switches
// the first child off, then switches on the child at a uniform index in [0, child count), which may be
// the first again; the other children keep the state they had, so a group whose variants start hidden
// ends with exactly one shown. No group object, or one without children: nothing changes.
//
// The choice is drawn at Start inside a random scope whose seed is drawn from the engine's generator
// when the component wakes, so a group made inside a generation's seeded scope shows the same variant
// for the same seed, however much the game drew between its waking and its first frame. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave::Code::Spawners {

class RandomObjectEnabler final : public Engine::SceneComponent {
public:
    RandomObjectEnabler();
    static void CopyFields(const RandomObjectEnabler& from, RandomObjectEnabler& to) { to._objects = from._objects; }
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    Engine::Handle<Engine::SceneObject> objects() const noexcept { return _objects; }
    void SetObjects(Engine::Handle<Engine::SceneObject> objects) noexcept { _objects = objects; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Handle<Engine::SceneObject> _objects;
    int32_t _seed = 0;
};

} // namespace WildWeave::Code::Spawners
