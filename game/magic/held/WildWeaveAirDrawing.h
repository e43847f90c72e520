#pragma once
// The air-drawing effect in front of the user. When enabled it spawns its template as a new entity
// 0.5 m in front of and 0.2 m below the head, turned as the head and parented to this component's
// transform (spawned by the user entity). Each frame the drawing shows while both hands are closed and
// empty or the flat-screen pointer's second button is held, and stays in front of the head; the frame
// it comes back, every held particle is removed. Otherwise it is switched off. Disabling destroys it.
// In headset play the user's scale multiplies the offsets from the head. Without a head (the rig not
// loaded) when enabled, nothing is spawned. Main thread only.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveAirDrawing : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float DistanceAhead = 0.5f;
    static constexpr float DistanceBelow = 0.2f;

    // The held magic, the rig and the user's entities.
    void InjectMembers(Engine::DI::Injector& in) override {
        in(_wildWeave);
        in(_userInfo);
        in(_userEntities);
    }

    // Editor data.
    void SetAirDrawingPrefab(Verrin::Common::Prefab prefab) { _AirDrawingPrefab = prefab; }

    // The spawned drawing; Null before it was spawned.
    Verrin::Entities::Entity Drawing() const noexcept { return _airDrawing; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    friend void RegisterHeldMagicFieldTables(); // the stored fields' table
    // False without a head.
    bool TryGetPose(Engine::Vector3& position, Engine::Quaternion& rotation) const;

    Verrin::Common::Prefab _AirDrawingPrefab;
    Engine::Ref<WildWeaveBehavior> _wildWeave;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    Verrin::Entities::Entity _airDrawing;
};

} // namespace WildWeave
