#pragma once
// Whether the player is kissing the skull, kept as IsBeingKissedByUserComponent on the skull entity. On
// the skull's template; the skull entity and body are those of its object or the nearest parent with one.
//
// Each physics step, after every other component: in the headset the player's lips (_userLipsOffset in
// the head's space) kiss when they come within _maxLipsDistanceToStart of the skull's lips (a segment
// _bonewickLipsWidth wide along _lipsReference's right axis) or of one of _colliders, and the kiss holds
// until they are farther than _minLipsDistanceToEnd; lips nearer than _minLipToLipDistance to the
// skull's lips make it a kiss on the lips, which also needs the face turned at most _maxLipsAngle from
// the mouth (else it is no kiss). A skull moving faster than _maxVelocityWhenUngrabbed that nobody holds
// cannot be kissed. After a kiss the lips must move beyond _minLipsDistanceToReset before another.
//
// On the flat screen the kiss is an indirect interaction (priority 10) on the interact input, offered as
// "Kiss" while the player's lips are within _desktopMinDistanceFromUser of the skull and held as long as
// the input is. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/interaction-indirect/IIndirectInteraction.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BonewickKissingDetection final : public Verrin::Common::WiredComponent<BonewickKissingDetection>,
                                       public Engine::IInjectableComponent {
public:
    static constexpr int ExecutionOrder = 99999;
    static constexpr int InteractionPriority = 10;
    static constexpr const char* KissLabel = "Kiss";
    // How far toward the head's up axis the ray from the lips leans, and how far it reaches.
    static constexpr float LipsRayUpBlend = 0.4f;
    static constexpr float LipsRayLength = 0.5f;

    class BonewickKissingInteraction final : public Verrin::Interaction::Indirect::IIndirectInteraction {
    public:
        BonewickKissingInteraction(BonewickKissingDetection& detection, std::shared_ptr<Verrin::Input::IInputAction_Boolean> inputAction)
            : _detection(&detection), _inputAction(std::move(inputAction)) {}

        Verrin::Input::IInputAction_Boolean* InputAction() const override { return _inputAction.get(); }
        Verrin::Interaction::Indirect::IndirectInteractionSelectionType InteractionSelectionType() const override {
            return Verrin::Interaction::Indirect::IndirectInteractionSelectionType::Custom;
        }
        bool TryGetCustomSelectedEntity(Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                                        Verrin::Entities::Entity& targetEntity, std::string& label) override;
        // Never asked: the kiss is a custom interaction.
        bool IsValidForReachSelection(Verrin::Entities::Entity targetEntity,
                                      Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler, Engine::Ray ray,
                                      std::string& label) override;
        void StartInteraction(Verrin::Entities::Entity targetEntity, Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                              Verrin::Interaction::Indirect::InteractionInputStartType startType,
                              Verrin::Interaction::Indirect::InteractionInputType& inputType) override;
        void StopInteraction(Verrin::Entities::Entity targetEntity, Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                             Verrin::Interaction::Indirect::InteractionStopReason& reason) override;

    private:
        // The detection withdraws its interaction before it goes; a call after it is gone does nothing.
        Engine::Handle<BonewickKissingDetection> _detection;
        std::shared_ptr<Verrin::Input::IInputAction_Boolean> _inputAction;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&BonewickKissingDetection::_entity),
                                          Verrin::Common::GetComponentInParentsAttribute(&BonewickKissingDetection::_rigidbody));
    }

    BonewickKissingDetection();
    ~BonewickKissingDetection() override;
    static void CopyFields(const BonewickKissingDetection& from, BonewickKissingDetection& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;

    // Whether the player's lips lie within `distance` of the skull's lips or head colliders; isOnLips
    // when they are nearer than _minLipToLipDistance to the lips; position the point a short ray from
    // the lips hits on the head, normal the face's forward.
    bool IsUserLipsWithinDistance(float distance, bool& isOnLips, Engine::Vector3& position, Engine::Vector3& normal) const;
    bool IsKissingDetected(bool& isOnLips, Engine::Vector3& position, Engine::Vector3& normal) const;

    Engine::Handle<Engine::Transform> _lipsReference;
    std::vector<Engine::Handle<Engine::Collider>> _colliders;
    Engine::Vector3 _userLipsOffset;
    float _maxVelocityWhenUngrabbed = 0.6f;
    float _maxLipsAngle = 40.0f;
    float _maxLipsDistanceToStart = 0.02f;
    float _minLipsDistanceToEnd = 0.04f;
    float _minLipsDistanceToReset = 0.06f;
    float _minLipToLipDistance = 0.05f;
    float _bonewickLipsWidth = 0.05f;
    float _desktopMinDistanceFromUser = 0.2f;

    bool isBeingKissed() const noexcept { return _isBeingKissed; }
    bool waitingForReset() const noexcept { return _waitingForReset; }
    bool kissInteractionActive() const noexcept { return _kissInteractionActive; }
    Verrin::Entities::Entity entity() const noexcept { return _entity; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    const Verrin::Common::ITransform* HeadTransform() const;

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler> _indirectInteractionHandler;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _interactAction;
    bool _isBeingKissed = false;
    bool _waitingForReset = false;
    bool _kissInteractionActive = false;
    std::unique_ptr<BonewickKissingInteraction> _bonewickKissingInteraction;
    std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler> _enabledIn;
};

} // namespace WildWeave
