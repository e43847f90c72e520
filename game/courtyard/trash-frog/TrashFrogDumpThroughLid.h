#pragma once
// The lid at the bottom of the trash frog's bin. An object whose entity carries an enabled
// DumpThroughTrashfrogLidComponent and enters the lid's trigger is held kinematic (a request keyed by
// this component) and announced at the bottom; after a random wait the lid opens, lets every listed
// object go in the order they came (TrashFrogDumpedOutEvent, no source) and closes again. Objects that
// come after the release wait for the next opening; each is listed once. The frog's entity is that of
// the nearest ancestor with one. Waits are scaled game time. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class TrashFrogDumpThroughLid final : public Verrin::Common::WiredComponent<TrashFrogDumpThroughLid> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&TrashFrogDumpThroughLid::_frogEntity));
    }

    TrashFrogDumpThroughLid();
    static void CopyFields(const TrashFrogDumpThroughLid& from, TrashFrogDumpThroughLid& to);

    Engine::Handle<Engine::Transform> _lid;
    Engine::Quaternion _lidOpenRotation = Engine::Quaternion::identity();
    Verrin::Common::Range _delayUntilLidOpens{7.0f, 9.0f};
    float _lidOpenDuration = 0.5f;
    Engine::Ease _lidOpenEaseType = Engine::Ease::OutCubic;
    Engine::Handle<Verrin::Audio::AudioAsset> _lidOpenAudio;
    float _delayUntilLidCloses = 1.0f;
    float _lidCloseDuration = 0.5f;
    Engine::Ease _lidCloseEaseType = Engine::Ease::InCubic;
    Engine::Handle<Verrin::Audio::AudioAsset> _lidClosedAudio;

    bool isAnimatingLid() const noexcept { return _isAnimatingLid; }
    const std::vector<Verrin::Entities::Entity>& entitiesToDump() const noexcept { return _entitiesToDump; }

protected:
    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Routine Lid();
    void PlayAtLid(Verrin::Audio::AudioAsset* sound) const;

    Verrin::Entities::Entity _frogEntity;
    bool _isAnimatingLid = false;
    Engine::Quaternion _defaultRotation = Engine::Quaternion::identity();
    std::vector<Verrin::Entities::Entity> _entitiesToDump;
};

} // namespace WildWeave
