#pragma once
// A conditions reaction whose Execute speaks an answer as a sound entity spoken by the injected entity
// (the skull), which the skull's voice turns into an ordinary line request (so a refused line is simply
// not heard; the reaction still counts as run).
//
// PlayResponse: with no scene list and _dialog set, _dialog every time. Otherwise one entry drawn
// uniformly among those allowed in the current scene (the scene entity's SceneComponent; Tower when it
// has none) that have not played; when none is left, every entry's HasPlayed is cleared and the draw
// is made once more without the entry said last. So within a scene each allowed answer is used before
// any repeats, and the first answer after a refill is not the last one before it. A draw that finds
// nothing says nothing and applies no effect. _emotionalEffect, when overriding, is raised as an
// EntityEmotionalEvent on the entity whenever an answer is spoken. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "game/entities/AudioClipEntityContext.h"
#include "game/flow/events/SceneComponent.h"
#include "game/flow/events/ThraneScene.h"
#include "game/skull/ConditionsReaction.h"
#include "game/skull/EntityEmotion.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

struct DialogWithSceneMask {
    Verrin::WildWeave::ThraneSceneMask SceneMask = Verrin::WildWeave::ThraneSceneMask::None;
    Engine::Handle<Verrin::Audio::AudioAsset> Dialog;
    bool HasPlayed = false; // run time
};

// Speaks the asset as a line of the entity; nothing when the asset is gone.
inline void SpeakAsLineOf(Verrin::Entities::Entity speaker, const Engine::Handle<Verrin::Audio::AudioAsset>& audio) {
    Verrin::Audio::AudioAsset* asset = audio.Get();
    if (asset == nullptr) return;
    AudioClipComponentExtensions::AsNewEntity(*asset).SpokenBy(speaker);
}

template <class TEvent>
class ResponseReaction : public ConditionsReaction<TEvent> {
public:
    Verrin::Entities::Entity _entity;
    int32_t _importance = 0;
    Engine::Handle<Verrin::Audio::AudioAsset> _dialog;
    std::vector<DialogWithSceneMask> _dialogWithSceneMask;
    Verrin::Common::OverrideProperty<EmotionalEffect> _emotionalEffect;

    int32_t Importance() const override { return _importance; }
    void Execute(TEvent&, Verrin::Entities::Entity, Verrin::Entities::Entity) override { PlayResponse(false); }

    // The index of the entry said last, or -1.
    int LastDialogIndex() const noexcept { return _lastDialog; }

    void InjectMembers(Engine::DI::Injector& in) override { in(_entity); }

protected:
    void PlayResponse(bool retrying) {
        if (_dialogWithSceneMask.empty()) {
            if (_dialog.Get() == nullptr) return;
            Speak(_dialog);
            return;
        }
        const Verrin::Entities::Entity scene = Verrin::Entities::Entity::Scene();
        const Verrin::WildWeave::SceneComponent current =
            !scene.IsNull() && scene.Has<Verrin::WildWeave::SceneComponent>() ? scene.Get<Verrin::WildWeave::SceneComponent>()
                                                                              : Verrin::WildWeave::SceneComponent{};
        std::vector<std::size_t> allowed;
        for (std::size_t i = 0; i < _dialogWithSceneMask.size(); ++i) {
            const DialogWithSceneMask& entry = _dialogWithSceneMask[i];
            if (!current.HasFlag(entry.SceneMask) || entry.HasPlayed) continue;
            if (retrying && static_cast<int>(i) == _lastDialog) continue;
            allowed.push_back(i);
        }
        if (allowed.empty()) {
            if (retrying) return;
            for (DialogWithSceneMask& entry : _dialogWithSceneMask) entry.HasPlayed = false;
            PlayResponse(true);
            return;
        }
        const std::size_t drawn =
            allowed.size() == 1 ? 0 : static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(allowed.size())));
        DialogWithSceneMask& chosen = _dialogWithSceneMask[allowed[drawn]];
        chosen.HasPlayed = true;
        _lastDialog = static_cast<int>(allowed[drawn]);
        Speak(chosen.Dialog);
    }

private:
    void Speak(const Engine::Handle<Verrin::Audio::AudioAsset>& audio) {
        SpeakAsLineOf(_entity, audio);
        if (_emotionalEffect.ShouldOverride()) _entity.Event(EntityEmotionalEvent{_emotionalEffect.Value()}).Invoke();
    }

    int _lastDialog = -1;
};

} // namespace WildWeave
