#pragma once
// The blade's cuts: damage and a push for every entity the blade passes through, each frame, both in
// proportion to the cut's speed and the user's strength and scaled by the frame's time, so that they
// are rates per second of cutting. On the blade object, beside its SwordSliceDecalDrawer.
//
// The cut's velocity is the hand's raw pose velocity turned into world space in headset play, and a
// quarter of the blade's rigid-body velocity on the flat screen. Below VelocityRange's minimum a cut
// does nothing; above it a = the speed's place in VelocityRange (0..1) picks the damage from
// DamageRange (Kinetic, from the blade's entity) and the push from ForceMultiplier (an impulse along
// the cut's direction, from the slice point). Parts of the user are never cut, and nothing is cut
// while the blade has no hand. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/trail-decals/SwordSliceDecalDrawer.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputSource.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveSwordDamage : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // The share of the blade's rigid-body velocity a flat-screen cut counts with.
    static constexpr float DesktopVelocityShare = 0.25f;

    WildWeaveSwordDamage();
    ~WildWeaveSwordDamage() override;

    // Editor data a template copy takes over.
    static void CopyFields(const WildWeaveSwordDamage& from, WildWeaveSwordDamage& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // The rig and the raw pose input are required; the hand is taken when the container has one.
    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetSliceDecalDrawer(::Verrin::WildWeave::SwordSliceDecalDrawer* drawer) { _sliceDecalDrawer = drawer; }
    void SetRanges(Verrin::Common::CurvedRange damageRange, Verrin::Common::Range velocityRange,
                   Verrin::Common::CurvedRange forceMultiplier) {
        _damageRange = std::move(damageRange);
        _velocityRange = velocityRange;
        _forceMultiplier = std::move(forceMultiplier);
    }

    // The hand that holds the blade, from now on.
    void SetInputSource(Verrin::Input::InputSource inputSource) { _inputSource = inputSource; }
    std::optional<Verrin::Input::InputSource> InputSource() const noexcept { return _inputSource; }
    Verrin::ModifiableVars::Modifiable<float>& StrengthModifier() noexcept { return _strengthModifier; }
    // Normally injected.
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    void SliceDecalDrawerOnEntitySliced(Verrin::Entities::Entity slicedEntity, Engine::Vector3 slicePosition);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterSwordFieldTables(); // the stored fields' table
    Engine::Vector3 CutVelocity() const;

    Verrin::Entities::Entity _swordEntity;
    Engine::Handle<::Verrin::WildWeave::SwordSliceDecalDrawer> _sliceDecalDrawer;
    Engine::Handle<::Verrin::WildWeave::SwordSliceDecalDrawer> _subscribedDrawer;
    Verrin::Common::CurvedRange _damageRange;
    Verrin::Common::Range _velocityRange;
    Verrin::Common::CurvedRange _forceMultiplier;
    Verrin::ModifiableVars::Modifiable<float> _strengthModifier{1.0f};
    std::shared_ptr<Verrin::Input::IInputAction_Pose> _poseAction;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::optional<Verrin::Input::InputSource> _inputSource;
    Engine::Handle<Engine::RigidBody> _rigidbody;
};

} // namespace WildWeave
