#pragma once
// Where the skull looks: at the player's head or a hand, chosen by interest, with small random glances
// about it, and for a moment at whatever an EntityStartedGazingEvent on the skull names. A scene
// component on the skull's object (beside its entity proxy, whose entity it is wired to at creation).
//
// The point is the skull entity's GazeTargetComponent: while enabled this adds an override of it
// (order 0, the component made with a zero point when missing), so higher orders win.
// After every frame's updates the point is read (top override applied) and _REF_GazeTarget is placed
// there, but never nearer to _centerEye than _minGazeDistance; the head and eye rig (every look-at
// animator on the object or below it, told to follow that transform when this is enabled) turns to it.
//
// The user part is picked by interest: each tracked hand scores BaseFactor plus its speed and its
// distance to the skull through the curved ranges times their multipliers (both hands 0 while the
// skull is grabbed), the head the same with its own factor; a draw of the total times the bias curve
// (of a uniform 0..1 value) walks the parts sorted by factor, lowest first (left, right, head among
// equals), and the first closed interval holding it wins; none (a draw beyond the total) is the head.
// The user-gaze routine (scaled time) waits for the rig to load, then repeats: n = [min, max) picks
// of the user part spaced interval / n apart, then a fresh-count run of random offsets inside
// randomGazeRadius, each held for a draw of randomGazeTimer.
//
// A glance is ignored for a null target, one without a scene object, or one more than 120 degrees off
// _centerEye's forward; otherwise it replaces a running glance and follows the target's position for
// its duration of summed scaled frame times, or until the target is gone.
//
// Disabling unsubscribes, removes the override and stops both routines (a later enable starts anew,
// so two user-gaze loops never run at once). Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/RandomGenerator.h"
#include "engine/di/Injector.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/skull/BonewickPlaybackEffectHandler.h"
#include "game/skull/gaze/EntityStartedGazingEvent.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

// How interesting one user part is.
struct GazeFactor {
    float BaseFactor = 0.0f;
    Verrin::Common::CurvedRange VelocityCurvedRange;
    float VelocityInterestMultiplier = 0.0f;
    Verrin::Common::CurvedRange DistanceCurvedRange;
    float DistanceInterestMultiplier = 0.0f;
};

class BonewickGazeBehavior final : public Verrin::Common::WiredComponent<BonewickGazeBehavior>,
                                   public Engine::IInjectableComponent {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&BonewickGazeBehavior::_entity));
    }
    // Glances further off the eye's forward than this are ignored.
    static constexpr float MaxGlanceAngle = 120.0f;

    enum class UserPart : int32_t { None, LeftHand, RightHand, Head };

    BonewickGazeBehavior();
    static void CopyFields(const BonewickGazeBehavior& from, BonewickGazeBehavior& to);
    void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }

    Engine::Handle<Engine::Transform> _REF_GazeTarget;
    float _minGazeDistance = 0.2f;
    Engine::Handle<Engine::Transform> _centerEye;
    Verrin::Common::Range randomGazeInterval{2.0f, 4.0f};
    int32_t minRandomGazeCount = 2;
    int32_t maxRandomGazeCount = 4;
    Verrin::Common::Range randomGazeTimer{0.3f, 1.0f};
    float randomGazeRadius = 0.5f;
    Engine::AnimationCurve _biasTowardsMostInterestingUserGazeFactor;
    GazeFactor _userHeadGazeFactor;
    GazeFactor _userHandGazeFactor;

    // Picks the user part to look at (a random draw).
    UserPart GetGazeAtUserPoint() const;
    // The interest of the head or a hand now (0 for a hand that is not tracked or while the skull is held).
    float InterestOf(UserPart part) const;

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    UserPart userGazeTarget() const noexcept { return _userGazeTarget; }
    Engine::Vector3 userGazeRandomOffset() const noexcept { return _userGazeRandomOffset; }
    bool isInGlanceLoop() const noexcept { return _isInGlanceLoop; }
    // The point the override gives now.
    Engine::Vector3 GazePoint() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    static constexpr int32_t GazeRandomSeed = 0x5A11;
    float RandomBetween(const Verrin::Common::Range& range) const;
    void OnStartedGazing(EntityStartedGazingEvent& gazing);
    void OverrideGaze(GazeTargetComponent& gaze);
    Verrin::Scene::User::IUserPart* Part(UserPart part) const;
    Engine::Routine UserGaze();
    Engine::Routine Glance(Engine::Handle<Engine::Transform> target, float duration);

    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _entity;
    UserPart _userGazeTarget = UserPart::None;
    Engine::Vector3 _userGazeRandomOffset;
    // Glances draw from a stream of their own (fixed seed), so the skull's looking never shifts the
    // game's other random draws (the dungeon's, the creatures').
    mutable Engine::RandomGenerator _random{GazeRandomSeed};
    Engine::Vector3 _glanceOverridePoint;
    bool _isInGlanceLoop = false;
    Engine::RoutineHandle _glanceRoutine;
    Engine::RoutineHandle _userGazeRoutine;
    bool _subscribed = false;
};

} // namespace WildWeave
