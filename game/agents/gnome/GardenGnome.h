#pragma once
// A garden gnome: a prop that jumps only while nobody looks. Unseen it gains confidence over
// _durationToIncreaseConfidence seconds (the curved range at its shyness); once above
// ConfidenceThreshold with its wander timer run out it jumps at once to a navigation-mesh point behind
// the player's back (a point in front of the head is refused and the timer restarts), striking a new
// pose. Staring at it drains confidence; being held or damaged clears it and restarts the timer;
// leaving view caps it at 0.6.
//
// Jumps creep toward entities marked GnomeTargetComponent: the gnome keeps a slot on a ring around the
// first reachable target, walks at most the drawn wander radius along the path to it per jump, and
// reserves the slot (GnomeTargetAssignedSlotComponent) once it lands within SlotReach of it. It keeps
// the slot until moved farther away. Without a usable target it jumps to a random nearby mesh point;
// after MaxFailedWanderBeforeReset failed jumps in a row it is put behind the player.
// Namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome. Main thread only; the slot
// scratch list is shared by all gnomes and used only inside one slot search.
#include <array>
#include <span>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/audio/ImpactAudio.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/entities/AudioEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/CurvedRange.h"
#include "packages/common/math/Range.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome {

class GardenGnome : public Engine::SceneComponent,
                    public Common::ISpawnable,
                    public Common::IGetComponentAttributeContainer,
                    public Engine::IInjectableComponent {
public:
    static constexpr int BlendShapePoseCount = 9;
    static constexpr int BlendShapeCount = 12;
    static constexpr float ConfidenceThreshold = 0.85f;
    static constexpr float ConfidenceCapWhenLeavingView = 0.6f;
    static constexpr float OffsetYPos = 0.15f;
    static constexpr int MaxFailedWanderBeforeReset = 6;
    static constexpr float StareDistance = 0.7f;
    static constexpr float StareLength = 20.0f;
    // How near its slot a gnome counts as standing in it.
    static constexpr float SlotReach = 0.25f;
    static constexpr int MaxSlotsConsidered = 32;
    static constexpr float SlotSpacing = 0.5f;

    GardenGnome();
    GardenGnome(const GardenGnome& other);
    static void CopyFields(const GardenGnome& from, GardenGnome& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // Finds the entity, body and impact audio on this object.
    void Run() override;
    // A re-spawn clears every shape and strikes a fresh pose.
    void OnSpawned(bool firstSpawn) override;

    void ResetConfidenceResetTimer();
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // A slot on the ring around a target with these bounds, pushed away from the slots other gnomes
    // already hold there (the first MaxSlotsConsidered of them).
    static Engine::Vector2 FindFreeSlot(::Verrin::Entities::Entity target, const Engine::Bounds& bounds);
    // Where a walk of at most budget metres along the corners stops; the origin for fewer than two.
    static Engine::Vector3 WalkAlong(std::span<const Engine::Vector3> corners, Engine::Vector3 origin, float budget);
    // Whether the point is ahead of a head at headPosition facing headForward; exactly beside is not.
    static bool IsInFrontOf(Engine::Vector3 headPosition, Engine::Vector3 headForward, Engine::Vector3 point);
    // A jump target from origin at most distance along the way, and the direction to face there.
    bool FindNewPosition(Engine::Vector3 origin, float distance, Engine::Vector3& position, Engine::Vector3& lookDirection);

    float Confidence() const noexcept { return _confidence; }
    void SetConfidence(float confidence) noexcept { _confidence = confidence; }
    float WanderTimer() const noexcept { return _wanderTimer; }
    float DurationToIncreaseConfidence() const noexcept { return _durationToIncreaseConfidence; }
    int RandomPose() const noexcept { return _randomPose; }
    bool IsVisible() const noexcept { return _isVisible; }
    bool IsInAssignedSlot() const noexcept { return _isInAssignedSlot; }
    ::Verrin::Entities::Entity TargetEntity() const noexcept { return _targetEntity; }
    int FailedWanderCount() const noexcept { return _failedWanderCount; }

    // Editor data.
    float _shyness = 0.5f;
    Common::Range _wanderRadius{1.0f, 2.0f};
    Common::Range _wanderCooldown{5.0f, 10.0f};
    float _chanceForPitterPatter = 50.0f;
    Common::CurvedRange _durationToIncreaseConfidenceRange{5.0f, 10.0f};
    Engine::Handle<Audio::AudioAsset> _pitterPatterAudio;
    Engine::Handle<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnDamaged(::WildWeave::EntityDamagedEvent& damaged);
    void Unlisten() noexcept;
    void PickRandomPose();
    void SetShape(int index, float weight);
    void WakeUp();
    void MoveBehindPlayer();
    void CheckSlot();
    Scene::User::IUserHead* Head() const;

    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _listeningTo;
    Engine::Handle<Engine::RigidBody> _rigidbody;
    Engine::Handle<::WildWeave::ImpactAudio> _impactAudio;
    Engine::Ref<Scene::User::IUserInfo> _userInfo;
    ::WildWeave::AudioEntity _audioEntity;
    bool _isVisible = false;
    float _timer = 0.0f;
    float _wanderTimer = 0.0f;
    int _randomPose = 0;
    float _confidence = 0.0f;
    float _durationToIncreaseConfidence = 0.0f;
    Engine::NavMeshPath _navMeshPath;
    std::array<Engine::Vector3, 16> _pathCorners{};
    bool _isInAssignedSlot = false;
    ::Verrin::Entities::Entity _targetEntity;
    int _failedWanderCount = 0;
};

} // namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome
