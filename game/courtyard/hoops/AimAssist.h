#pragma once
// Helps throws toward hoops. On each hoop; `_entity` is wired from the own object and the user's rig is
// injected.
//
// When a grabbed object is let go (IsGrabbedComponent removed, After band), every enabled hoop (order 0)
// measures how straight the head camera looks at it; the best-aligned one, the later on a tie, becomes
// the candidate. Then a listener of the type (order 1) decides: when the best alignment is above 0.95
// (within about 18 degrees of the view), the host object "StaticAimAssist" starts the correction; the
// alignment is reset for the next release in every case. Without a rig a hoop judges nothing.
//
// The correction, 0.05 s of game time later: the object's flight is predicted from its velocity and
// the physics gravity (100 points 0.06 s apart); when a ray along the path from the fourth point on hits
// a collider or trigger of the candidate hoop, the velocity is replaced by the ballistic one that lands
// the object on the hoop's aim target with the thrown elevation (the thrown speed when no speed
// solves it). A throw whose solution is not finite (a flat throw at exactly the target's height) keeps
// its thrown velocity. A path that misses the hoop is left alone.
//
// The host is made on first use and again when found destroyed; the candidate state is shared by all
// hoops of the engine state and lives within one release's dispatch. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class AimAssist final : public Verrin::Common::WiredComponent<AimAssist>, public Engine::IInjectableComponent {
public:
    using ReleasedEvent = Verrin::Entities::Events::EntityComponentRemovedEvent<Verrin::Entities::Components::Interaction::IsGrabbedComponent>;

    static constexpr int NrOfTrajectoryPoints = 100;
    static constexpr float TrajectoryStep = 0.06f;
    // The first point whose segment is cast.
    static constexpr int FirstCastPoint = 4;
    static constexpr float CorrectionDelay = 0.05f;
    static constexpr float MinAlignment = 0.95f;
    static constexpr const char* HostName = "StaticAimAssist";

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&AimAssist::_entity));
    }

    AimAssist();
    static void CopyFields(const AimAssist& from, AimAssist& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    // The velocity that lands a throw from `from` on `target` at the elevation of `thrown`, or `thrown`
    // itself when no finite velocity does. `gravity` is the magnitude of the physics gravity.
    static Engine::Vector3 CorrectedVelocity(Engine::Vector3 from, Engine::Vector3 target, Engine::Vector3 thrown, float gravity);
    // The host that runs corrections, made when missing; null only when it cannot be made.
    static AimAssist* Host();

    Engine::Handle<Engine::Transform> _aimTarget;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReleased(ReleasedEvent& removed, Verrin::Entities::Entity released);
    static void Decide(ReleasedEvent& released, Verrin::Entities::Entity entity);
    Engine::Routine Correct(Verrin::Entities::Entity projectile, Verrin::Entities::Entity target,
                            Engine::Handle<Engine::Transform> aimTarget);

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    bool _subscribed = false;
};

} // namespace WildWeave
