#include "game/user/UserEntityBounds.h"

#include "engine/core/MainThread.h"
#include "engine/math/Bounds.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Verrin::WildWeave::Entities {

using ::Verrin::Entities::Components::BoundsComponent;

void UserEntityBounds::OnEnable() {
    if (_entity.IsNull()) return;
    _registered = std::shared_ptr<IComponentOverride<BoundsComponent>>(std::shared_ptr<void>(), this);
    _entity.AddOverride<BoundsComponent>(_registered, OverrideOrder);
}

void UserEntityBounds::OnDisable() {
    if (_registered == nullptr) return;
    _entity.RemoveOverride<BoundsComponent>(_registered);
    _registered.reset();
}

void UserEntityBounds::Override(BoundsComponent& component) {
    WW_ASSERT_MAIN_THREAD("UserEntityBounds::Override");
    if (_userInfo == nullptr || !_userInfo->IsLoaded()) return;
    const Scene::User::IUserHead* head = _userInfo->Head();
    if (head == nullptr) return;
    const float scale = _userInfo->Scale();
    const float radius = _radius * scale;
    const Engine::Vector3 headPosition = head->Transform().position();
    const float height = head->Transform().localPosition().y * scale;
    // The floor of the column is the rig root's height, not world height 0: a rig standing on a
    // raised floor (or below 0) still has its bounds where it is.
    const float floor = _userInfo->Transform().position().y;
    component.Bounds.SetMinMax(Engine::Vector3(headPosition.x - radius, floor, headPosition.z - radius),
                               Engine::Vector3(headPosition.x + radius, floor + height, headPosition.z + radius));
}

} // namespace Verrin::WildWeave::Entities
