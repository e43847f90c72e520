#pragma once
// Telekinesis on the flat screen, on the flat-screen hand. While the grab input is held, every
// hovering object not yet held inside a narrow cone around the gaze (10 m, 22°) is taken, and the
// motion of a grab point (a child of the hand's grab transform) becomes the hand's telekinesis sample,
// the same one a tracked hand makes, so the force applier moves the objects unchanged. The grab
// distance input pushes the held objects away along the view (positive) or pulls them in (negative);
// while the rotation input is active the rotation vector turns the grab point, and the held objects
// with it. Releasing the grab lets go of every object held by telekinesis, whichever hand holds it,
// and puts the grab point back. The hand's in-use mark is left alone. All inputs are read for any
// source. A hold starts still (the grab point's motion is measured from where it is when the hold
// begins), and a frame without time measures no motion. Main thread only.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Lazy.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/transforms/TransformParentChild.h"
#include "packages/common/transforms/TransformStruct.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputSource.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine {
class Collider;
}

namespace WildWeave {

class TelekinesisDesktopGrabHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
    friend void RegisterDesktopTelekinesisFieldTables(); // the stored fields' table
public:
    static constexpr int32_t ColliderBufferSize = 32;
    static constexpr float ConeDistance = 10.0f;
    static constexpr float ConeAngle = 22.0f;

    TelekinesisDesktopGrabHandler();
    // The editor data a template copy takes.
    static void CopyFields(const TelekinesisDesktopGrabHandler& from, TelekinesisDesktopGrabHandler& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetConeCastLayerMask(int32_t layerMask) { _coneCastLayerMask = layerMask; }
    void SetMultipliers(float grabDistanceMultiplier, float rotationMultiplier) {
        _grabDistanceMultiplier = grabDistanceMultiplier;
        _rotationMultiplier = rotationMultiplier;
    }

    // The virtual grab point that carries the held objects' rotation, in the grab transform's frame.
    const Verrin::Common::TransformStruct& TelekinesisGrabPoint() const noexcept { return _telekinesisGrabTransform.Child(); }

    void ResetTelekinesis();
    void CheckForTelekinesis();
    void SetRotation();

protected:
    void Update() override;

private:
    // Hangs the grab point under the grab handler's transform for the work of this call; it is taken
    // off again when the returned guard goes, so no transform is kept across frames.
    struct GrabPointAttachment {
        Verrin::Common::TransformParentChild& point;
        bool attached;
        ~GrabPointAttachment() { point.SetParent(nullptr); }
    };
    GrabPointAttachment AttachGrabPoint();

    int32_t _coneCastLayerMask = ~0;
    float _grabDistanceMultiplier = 2.0f;
    float _rotationMultiplier = 3.0f;
    // Lazy: the user's entities are made from the hands this component is on.
    Engine::DI::Lazy<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Verrin::Entities::Entity _handEntity;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
    std::shared_ptr<Verrin::Input::IInputAction_Vector1> _grabDistanceAction;
    std::shared_ptr<Verrin::Input::IInputAction_Vector2> _grabRotationVectorAction;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabRotationActiveAction;
    Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler> _grabHandler;
    Engine::Vector3 _prevLocalPos = Engine::Vector3::zero();
    // Its parent is set from _grabHandler only while it is used (AttachGrabPoint).
    Verrin::Common::TransformParentChild _telekinesisGrabTransform{nullptr};

    // frame-local
    std::array<Engine::Collider*, ColliderBufferSize> _colliders{};
    // Released within one call.
    std::vector<Verrin::Entities::Entity> _held;
};

} // namespace WildWeave
