#pragma once
// The skull's tips: asked what there is to do, it says a tip for the current scene that it has not said
// yet, chosen at random, as an uninterruptible line (a sound entity spoken by the skull's entity).
//
// Playable tips, in list order: not yet played, the current scene (the scene entity's SceneComponent;
// the Tower without one) in its SceneMask, and, for a tip with CheckIfRingIsUnlocked, the microphone
// record's TutorialFinished set (no record: never). When none is playable every tip's HasPlayed is
// cleared and the choice is made once more without the tip said last, so that tip is never said twice
// in a row; when that finds none either, nothing is said. The played flags live as long as the
// component and are not saved.
//
// BaseBonewickTips<TVoiceEvent> takes TVoiceEvent and WhatCanIDoEvent while enabled (on any entity,
// During band, order 0). On the question it raises SuccessfulVoiceEvent, keeps the question and its
// target on the skull's entity as WhatElseVoiceEvent::LastEvent (so "what else" asks again), says the
// next tip and consumes the question. On WhatCanIDoEvent it says the next tip and leaves the event.
//
// The skull's entity is the one of the component's object (found on Awake; without one it is logged
// and nothing is said). Needs, injected: MicSaveData (optional). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/events/WhatCanIDoEvent.h"
#include "game/flow/events/ThraneScene.h"
#include "game/save/MicSaveData.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace WildWeave {

struct BonewickAudioTip {
    Engine::Handle<Verrin::Audio::AudioAsset> AudioAsset;
    // Only once the ring-of-voice tutorial is done.
    bool CheckIfRingIsUnlocked = false;
    Verrin::WildWeave::ThraneSceneMask SceneMask = Verrin::WildWeave::ThraneSceneMask::None;
    bool HasPlayed = false; // run time
};

// The tip list and its choice, shared by every question's tips.
class BonewickTipList : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static void CopyFields(const BonewickTipList& from, BonewickTipList& to);

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_micSaveData); }
    // Says the next tip (see the header); retrying is the second try after a reset.
    void PlayNextTip(bool retrying = false);

    // The index of the tip said last, or -1.
    int LastTip() const noexcept { return _lastTip; }
    Verrin::Entities::Entity entity() const noexcept { return _entity; }

    // Editor data.
    std::vector<BonewickAudioTip> _bonewickAudioTips;
    // Set by injection; tests set it directly.
    std::shared_ptr<Verrin::WildWeave::Save::MicSaveData> _micSaveData;

protected:
    BonewickTipList() = default;
    BonewickTipList(const BonewickTipList& other);

    void Awake() override;

    Verrin::Entities::Entity _entity;

private:
    int _lastTip = -1;
};

template <class TVoiceEvent>
class BaseBonewickTips : public BonewickTipList {
public:
    static constexpr int32_t Order = 0;

    ~BaseBonewickTips() override { StopListening(); }

protected:
    BaseBonewickTips() = default;
    BaseBonewickTips(const BaseBonewickTips& other) : BonewickTipList(other) {}

    void OnEnable() override {
        if (_listening) return;
        _listening = true;
        Verrin::Entities::Events::EntityEvents::Implement<&BaseBonewickTips::OnQuestion>(this, Order);
        Verrin::Entities::Events::EntityEvents::Implement<&BaseBonewickTips::OnWhatCanIDo>(this, Order);
    }
    void OnDisable() override { StopListening(); }

private:
    void StopListening() {
        if (!_listening) return;
        _listening = false;
        Verrin::Entities::Events::EntityEvents::Unimplement<&BaseBonewickTips::OnQuestion>(this);
        Verrin::Entities::Events::EntityEvents::Unimplement<&BaseBonewickTips::OnWhatCanIDo>(this);
    }
    void OnQuestion(TVoiceEvent& question, Verrin::Entities::Entity target, Verrin::Entities::Entity) {
        Verrin::WildWeave::Voice::SuccessfulVoiceEventExtensions::Successful(question);
        if (!_entity.IsNull())
            _entity.Set(Verrin::WildWeave::Voice::WhatElseVoiceEvent::LastEvent(Verrin::Entities::BoxedValue::Of(question), target));
        PlayNextTip();
        Verrin::Entities::Events::EntityEvents::ConsumeEvent();
    }
    void OnWhatCanIDo(WhatCanIDoEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity) { PlayNextTip(); }

    bool _listening = false;
};

} // namespace WildWeave
