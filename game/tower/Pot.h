#pragma once
// The cauldron, as much as other folders use of it yet: its water volume (a trigger collider; null when
// none was given). PotComponent marks the cauldron's entity; the skull takes the first entity with the
// mark whose object carries a Pot as the scene's cauldron. Main thread only.
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

struct PotComponent {};

class Pot final : public Engine::SceneComponent {
public:
    Pot();
    static void CopyFields(const Pot& from, Pot& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    Engine::Collider* WaterTrigger() const { return REF_WaterTrigger.Get(); }

    // Editor data.
    Engine::Handle<Engine::Collider> REF_WaterTrigger;
};

} // namespace WildWeave
