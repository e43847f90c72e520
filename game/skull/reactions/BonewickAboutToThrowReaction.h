#pragma once
// The skull notices the player winding up to throw: itself, or something else at it while the player
// looks at it, and says so before the throw. A scene component on the skull's object (beside its
// entity proxy, whose entity it is wired to at creation); the rig and the player's hand entities are
// injected.
//
// Every frame: a hand winds up when its entity has an enabled AboutToThrowDetectedComponent and an
// IsGrabbingComponent; it throws the skull when what it grabs is the skull entity. Once a wind-up has
// been answered nothing more happens until no hand winds up. When winding starts or stops, or the
// wind-up turns from the skull to something else or back, the time counted restarts at 0; a wind-up
// moving from one hand to the other keeps counting. Winding up with something else counts only while
// the head gives a gaze ray within _minPreciseGazeAngle degrees of the skull's centre of mass (full
// eye tracking) or _minImpreciseGazeAngle (any other level), from at most _maxDistance metres, and the
// skull's forward faces the gaze origin (a dot product of 0 counts). Nothing counts while the skull is
// speaking. After _minDuration unscaled seconds it says _aboutToThrowBonewickReaction (the skull is
// held) or _aboutToThrowAtBonewickReaction. A missing line is an error of the editor data, logged as
// it wakes. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BonewickAboutToThrowReaction final : public Verrin::Common::WiredComponent<BonewickAboutToThrowReaction>,
                                           public Engine::IInjectableComponent {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&BonewickAboutToThrowReaction::_entity));
    }

    BonewickAboutToThrowReaction();
    static void CopyFields(const BonewickAboutToThrowReaction& from, BonewickAboutToThrowReaction& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    float _minDuration = 2.0f;
    float _minPreciseGazeAngle = 15.0f;
    float _minImpreciseGazeAngle = 30.0f;
    float _maxDistance = 4.0f;
    Engine::Handle<Verrin::Audio::AudioAsset> _aboutToThrowAtBonewickReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _aboutToThrowBonewickReaction;

    Verrin::Entities::Entity entity() const noexcept { return _entity; }
    bool isAboutToThrow() const noexcept { return _isAboutToThrow; }
    bool isThrowingBonewick() const noexcept { return _isThrowingBonewick; }
    float timeDetected() const noexcept { return _timeDetected; }
    bool onCooldown() const noexcept { return _onCooldown; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool LooksAtSkull() const;

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    bool _isAboutToThrow = false;
    bool _isThrowingBonewick = false;
    float _timeDetected = 0.0f;
    bool _onCooldown = false;
};

} // namespace WildWeave
