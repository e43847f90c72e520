#pragma once
// Shows the player's health on the player's own hands: for every fifth of health lost one finger goes,
// on both hands at once, and fingers grow back as health returns. Health in (0.8, 1] shows five fingers,
// (0.6, 0.8] four, ..., (0, 0.2] one, 0 none. Which finger goes is drawn at random among the attached
// ones; which grows back too, except that a missing finger held in healing water (AddHealingFinger)
// grows back first.
//
// Each finger is drawn by two channels on both hand meshes: the blend shape whose index is the finger's
// number (tweened to 0 or 100) and the per-bone weights of the GPU buffer "_BlendWeights" that the hand
// material reads (0 or 1 for each of the finger's bones).
//
// The two hand renderers are injected under Hand::Left and Hand::Right, optionally: with either missing
// the component disables itself when created and does nothing. The player's entity (UserEntity) gives
// the health, heard as its component-changed event (After band, order 0) while enabled. Fingers start
// intact; the first health change brings the count in line with health.
//
// A hand mesh without the finger's blend shape, or a weight buffer too short for a finger's bones, gets
// what fits and an error in the log. Enabled again after a disable, it makes the weight buffer anew
// from the fingers' states. A health value that is not finite changes no finger. Main thread only.
#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/HealthComponent.h"
#include "game/user/UserEntity.h"
#include "packages/common/types/Finger.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Verrin::WildWeave::Damage {

class FingerHealthDismemberment : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    using HealthChangedEvent = ::Verrin::Entities::Events::EntityComponentChangedEvent<::WildWeave::HealthComponent>;

    static constexpr int FingerCount = static_cast<int>(Common::Finger::Count);
    // Room left in the weight buffer past the hand mesh's bones.
    static constexpr int ExtraBlendWeights = 10;

    // One finger on both hands.
    class FingerMesh {
    public:
        FingerMesh() = default;
        FingerMesh(int fingerIndex, int boneStartIndex, int boneCount, FingerHealthDismemberment& parent)
            : FingerIndex(fingerIndex), _boneStartIndex(boneStartIndex), _boneCount(boneCount), _parent(&parent) {}

        // The Finger value, also the blend-shape index on both hand meshes.
        int FingerIndex = 0;

        bool IsDismembered() const noexcept { return _isDismembered; }
        bool IsIntact() const noexcept { return !_isDismembered; }
        int BoneStartIndex() const noexcept { return _boneStartIndex; }
        int BoneCount() const noexcept { return _boneCount; }

        // Restore or remove the finger when it is not already in that state.
        void Add() { Modify(false); }
        void Remove() { Modify(true); }
        // Sets the state (remove: dismember) and shows it when it changes. Always true.
        bool Modify(bool remove);
        // Shows the finger between intact (0) and gone (1) on both hands, whatever its state.
        void Modify(float dismemberAmount);

    private:
        int _boneStartIndex = 0;
        int _boneCount = 0;
        Engine::Handle<FingerHealthDismemberment> _parent;
        bool _isDismembered = false;
    };

    FingerHealthDismemberment() = default;
    // A copy is a fresh component: the editor data, none of the run-time state.
    FingerHealthDismemberment(const FingerHealthDismemberment& other);

    void InjectMembers(Engine::DI::Injector& injector) override;

    // Editor data: seconds of the blend-shape tween.
    void SetTweenDuration(float seconds) noexcept { _tweenDuration = seconds; }
    float TweenDuration() const noexcept { return _tweenDuration; }

    // Any finger held in healing water is missing.
    bool AnyDismemberedHealingFingers() const;
    // The finger is (no longer) held in healing water. Nothing while the hands are missing.
    void AddHealingFinger(Common::Finger finger);
    void RemoveHealingFinger(Common::Finger finger);
    // Null for a value outside Thumb..Little, or while the hands are missing.
    FingerMesh* GetFingerMesh(Common::Finger finger);

    const std::vector<FingerMesh*>& AttachedFingers() const noexcept { return _attachedFingers; }
    const std::vector<FingerMesh*>& DismemberedFingers() const noexcept { return _dismemberedFingers; }
    // The per-bone weights as last written, and the buffer they go to (null while disabled).
    const std::vector<float>& BlendWeights() const noexcept { return _blendWeightsArray; }
    Engine::ComputeBuffer* BlendWeightsBuffer() const { return _blendWeightsBuffer.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnHealthChanged(HealthChangedEvent& entityEvent);
    void ShowFinger(const FingerMesh& finger, float amount);
    void TweenShape(Engine::SkinnedMeshRenderer* hand, int shapeIndex, float weight);
    void BindBuffer(Engine::SkinnedMeshRenderer& hand);
    static void MoveFinger(FingerMesh* finger, std::vector<FingerMesh*>& from, std::vector<FingerMesh*>& to);

    float _tweenDuration = 0.25f;
    Engine::Handle<Engine::SkinnedMeshRenderer> _leftHand;
    Engine::Handle<Engine::SkinnedMeshRenderer> _rightHand;
    Entities::UserEntity _userEntity;

    std::array<FingerMesh, FingerCount> _fingers;
    // The lists point into _fingers, a fixed array of this component's own that never moves; a copy
    // of the component starts them afresh in its Awake.
    std::vector<FingerMesh*> _attachedFingers;
    std::vector<FingerMesh*> _dismemberedFingers;
    // A set kept in the order fingers were put in, so "the first one" is the longest held.
    std::vector<FingerMesh*> _overrideHealingFingers;

    Engine::MaterialPropertyBlock _propertyBlock;
    std::vector<float> _blendWeightsArray;
    Engine::Handle<Engine::ComputeBuffer> _blendWeightsBuffer;
    bool _handsPresent = false;
    bool _listening = false;
    ::Verrin::Entities::Entity _listenedEntity;
};

} // namespace Verrin::WildWeave::Damage
