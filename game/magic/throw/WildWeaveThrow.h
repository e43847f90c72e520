#pragma once
// Throw detection: a grab release of a hand moving fast enough becomes one MagicThrownEvent on the
// user's entity. Each hand judges its own release when its grab input changes and marks a pending
// throw; once per frame, after every component's update, the pending throws are paired: two close
// releases with like velocities are one two-hand throw, and a release whose other hand is still
// closed nearby and moving alike waits up to the pairing time for it. A hand that held something
// within the settings' cast cooldown throws nothing. Pairing and raising happen only in headset
// play; on the flat screen releases merely mark their hands. It takes no pose input from the container,
// so it loads where none is bound. Main thread only.
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/MagicThrowType.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/transforms/RayData.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/modifiable/Modifiable.h"
#include "packages/scene/user/IUserHand.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WildWeaveThrow : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // The speed test of a tracked hand looks this far back in the body history and takes twice the
    // mean velocity over that time: the move times TrackedSpeedFactor (2 / 0.08, exact in binary).
    static constexpr float TrackedLookBack = 0.08f;
    static constexpr float TrackedSpeedFactor = 25.0f;
    // A tracked hand flies along the shoulder-to-hand direction when the grab handler's direction is
    // within about 53 degrees of it.
    static constexpr float ShoulderDirectionMinimumDot = 0.6f;
    // Largest difference of the two hands' speeds for a release to wait for the other hand.
    static constexpr float MaxSpeedDifferenceToWait = 2.0f;

    // One hand's release detector: listens to its own source's grab input from construction until
    // Dispose (or destruction). Does not move: the listener is bound to its address.
    class Hand {
    public:
        Hand(Verrin::Input::InputSource inputSource, std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo,
             std::shared_ptr<Verrin::Gestures::IUserHistory> userHistory,
             std::shared_ptr<Verrin::Input::IInputAction_Boolean> grabAction,
             std::shared_ptr<Verrin::Input::IHandTrackingInput> handTrackingInput, float minimumSpeedSqr);
        ~Hand();
        Hand(const Hand&) = delete;
        Hand& operator=(const Hand&) = delete;

        void Dispose();
        void OnGrabChanged(Verrin::Input::IInputAction_Boolean& sender, Verrin::Input::InputSource fromSource,
                           bool isGrabbing);

        // The rig's hand for the source; null while the rig has none.
        Verrin::Scene::User::IUserHand* UserHand() const;
        // World position of the palm (zero without a rig hand).
        Engine::Vector3 Position() const;
        // The velocity the hand's grab handler would give a thrown object (zero without one).
        Engine::Vector3 Velocity() const;

        Verrin::Input::InputSource InputSource;
        Engine::Vector3 ThrowVelocity = Engine::Vector3::zero();
        float TimeSinceThrown = 0.0f;
        bool DidThrow = false;
        bool IsGrabbing = false;

    private:
        Verrin::Input::BooleanInputChangeHandler Listener();

        std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
        std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
        std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
        std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
        float _minimumSpeedSqr;
        bool _listening = false;
    };

    WildWeaveThrow() = default;
    ~WildWeaveThrow() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetMinimumSpeed(float metresPerSecond) noexcept { _minimumSpeed = metresPerSecond; }
    void SetMaxDurationBetweenTwoHanded(float seconds) noexcept { _maxDurationBetweenTwoHanded = seconds; }
    void SetMaxAngleBetweenTwoHanded(float degrees) noexcept { _maxAngleBetweenTwoHanded = degrees; }
    void SetMaxDistanceBetweenTwoHanded(float metres) noexcept { _maxDistanceBetweenTwoHanded = metres; }
    Verrin::ModifiableVars::Modifiable<float>& CastSpeedModifier() noexcept { return _castSpeedModifier; }

    // Services, for a throw made outside a container.
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }
    void SetUserHistory(std::shared_ptr<Verrin::Gestures::IUserHistory> history) { _userHistory = std::move(history); }
    void SetUserEntities(std::shared_ptr<Verrin::Entities::UserEntities> entities) { _userEntities = std::move(entities); }
    void SetGrabAction(std::shared_ptr<Verrin::Input::IInputAction_Boolean> grabAction) { _grabAction = std::move(grabAction); }
    void SetHandTrackingInput(std::shared_ptr<Verrin::Input::IHandTrackingInput> input) { _handTrackingInput = std::move(input); }
    void SetWildWeave(Engine::Ref<WildWeaveBehavior> wildWeave) { _wildWeave = std::move(wildWeave); }

    float MinimumSpeed() const noexcept { return _minimumSpeed; }
    // The detectors while enabled; null otherwise.
    Hand* Left() const noexcept { return _left.get(); }
    Hand* Right() const noexcept { return _right.get(); }

    // Raises a throw of that type with that velocity (origin and velocity in world space) from the
    // type's acting entity, unless that hand was used within the cast cooldown.
    // ArgumentOutOfRangeException naming "throwType" for a value that is no throw type.
    void OnThrow(MagicThrowType throwType, const Verrin::Common::RayData& velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend void RegisterThrowFieldTables(); // the stored fields' table
    void CheckHand(Hand& hand, Hand& other);
    void OnThrowBoth();
    void OnThrow(Hand& hand);
    float CastCooldown() const;

    float _minimumSpeed = 0.0f;
    float _maxDurationBetweenTwoHanded = 0.1f;
    float _maxAngleBetweenTwoHanded = 20.0f;
    float _maxDistanceBetweenTwoHanded = 0.6f;
    Verrin::ModifiableVars::Modifiable<float> _castSpeedModifier{1.0f};

    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Gestures::IUserHistory> _userHistory;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    Engine::Ref<WildWeaveBehavior> _wildWeave;

    std::unique_ptr<Hand> _left;
    std::unique_ptr<Hand> _right;
    bool _monitoring = false;
};

} // namespace WildWeave
