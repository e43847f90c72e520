#pragma once
// The dart board's bullseye: a trigger on the board's own object. A dart (an entity with an enabled
// DartEntityComponent) entering it raises DartBoardCenterHitEntityEvent on the bullseye's entity, unless
// the player's head is closer than _distanceNeededFromBoard (a dart pushed in by hand) or the last hit
// was less than HitInterval seconds of game time ago. `_entity` is wired from the own object.
// Main thread only.
#include <limits>
#include <memory>

#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class DartBoardCenter final : public Verrin::Common::WiredComponent<DartBoardCenter>, public Engine::IInjectableComponent {
public:
    static constexpr float HitInterval = 0.5f;

    static constexpr auto Wiring() { return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&DartBoardCenter::_entity)); }

    DartBoardCenter();
    static void CopyFields(const DartBoardCenter& from, DartBoardCenter& to);

    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    float _distanceNeededFromBoard = 1.0f;

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    // No hit yet.
    float _timeLastHit = -std::numeric_limits<float>::infinity();
};

} // namespace WildWeave
