#pragma once
// The skull answers hand signs made at it: a wave, a thumbs-up, a pointed finger, each an authored
// finger shape with its own lines. A scene component on the skull; its Skull and eyes are editor
// references; the finger curls, the player's hand entities and the rig are injected.
//
// After each frame's updates, on the pause-aware real-time clock: nothing during _cooldown seconds
// after a reaction. In virtual reality the candidate sign is the right hand's, or else the left's. A
// hand counts when its fingers are tracked (any level above Estimated), the rig tracks it, its entity
// grabs nothing, it is within MaxDistanceFromSkullSqr (squared metres) of the eyes and within
// _maxBonewickViewAngle degrees of their forward axis; its sign is the first of _gestureReactions that
// passes: the player's head looks within _maxPlayerViewAngle of the eyes (when the sign asks), the
// hand points the sign's way (when it is directional), and the curls resemble the sign's shape by its
// threshold (the shape is not tested when the input has no finger state). A new candidate restarts the
// timing, no candidate clears it; one held longer than its DurationRequired makes the skull say a line
// of it (chosen without quick repeats), unless the skull is talking, in which case it is tried again
// next frame. A reaction within _maxInARowTimer seconds of the last one counts toward the special
// line: once a draw from _manyInARowRange is at most the count, a line of _manyInARowReactions is said
// instead and the count starts over. Main thread only.
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/skull/Skull.h"
#include "packages/common/math/Range.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class SkullHandGestureDetection final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float MaxDistanceFromSkullSqr = 1.5f;

    enum class DirectionType : int32_t {
        TowardsBonewick = 0,
        Global = 1,
    };

    // A pointing test: the hand's HandForwardDirection (in the hand's forward frame, x mirrored for the
    // left hand) within MaxDirectionAngle degrees of the way to the eyes or of GlobalDirection.
    struct DirectionalSettings {
        bool IsDirectional = false;
        Engine::Vector3 HandForwardDirection{0.0f, 0.0f, 1.0f};
        DirectionType Type = DirectionType::TowardsBonewick;
        Engine::Vector3 GlobalDirection{0.0f, 1.0f, 0.0f};
        float MaxDirectionAngle = 30.0f;
    };

    struct GestureReaction {
        Engine::Handle<Verrin::Gestures::HandGestureSO> Gesture;
        float GestureThreshold = 0.9f;
        std::vector<Engine::Handle<Engine::AudioClip>> ReactionClips;
        float DurationRequired = 0.5f;
        bool NeedsToBeLookingAtBonewick = true;
        DirectionalSettings Directional;
    };

    // The angle in degrees between two directions; 0 when either is (nearly) zero.
    static float Angle(Engine::Vector3 a, Engine::Vector3 b);

    SkullHandGestureDetection();
    static void CopyFields(const SkullHandGestureDetection& from, SkullHandGestureDetection& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;

    Engine::Handle<Skull> _skull;
    Engine::Handle<Engine::Transform> _skullEyesForward;
    float _maxBonewickViewAngle = 60.0f;
    float _maxPlayerViewAngle = 30.0f;
    float _cooldown = 3.0f;
    std::vector<GestureReaction> _gestureReactions;
    std::vector<Engine::Handle<Engine::AudioClip>> _manyInARowReactions;
    Verrin::Common::Range _manyInARowRange{4.0f, 6.0f};
    float _maxInARowTimer = 10.0f;

    // The index in _gestureReactions of the sign seen last frame, or -1.
    int lastGesture() const noexcept { return _lastGesture; }
    int gesturesInARowCount() const noexcept { return _gesturesInARowCount; }

protected:
    void LateUpdate() override;

private:
    // The index of the hand's sign, or -1.
    int CheckGesturesForHand(Verrin::Input::InputSource hand) const;
    bool PointsItsWay(const GestureReaction& sign, const Verrin::Scene::User::IUserHand& hand, bool left,
                      Engine::Vector3 eyes) const;
    void PlayGestureReaction(const GestureReaction& sign, float now);

    float _timeLastReactionPlayed = -std::numeric_limits<float>::infinity();
    int _lastGesture = -1;
    float _timeLastGestureStarted = -std::numeric_limits<float>::infinity();
    int _gesturesInARowCount = 0;
    std::shared_ptr<Verrin::Input::IFingerCurlsInput> _fingerCurlsInput;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
};

} // namespace WildWeave
