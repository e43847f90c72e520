#pragma once
// "teleport me to the courtyard": loads the place named, with the teleport transition, when it is known,
// offered on this platform and unlocked.
//
// Created (first wake), it registers with the grammar's teleport-scene word each place's scene name as a
// name of itself, then each of its synonyms for it; the names stay for the rest of the run.
//
// While enabled it implements TeleportVoiceEvent (During band, order -10, every target). An empty
// Location does nothing. Otherwise the place is the first entry whose scene name equals Location exactly
// and whose platforms include the current one; none does nothing (the event stays for others). When the
// scene-progression record has every area of the entry unlocked, its scene event (generated afresh) is
// set to InAndOut and raised with no target, the scene transitions load the scene, the global
// SuccessfulVoiceEvent is raised and the command is consumed. When an area is locked, the subtitle
// "You haven’t unlocked that area yet" shows for 5 s; nothing is loaded and nothing consumed. A scene
// event that cannot be raised (no generator, or a type the event system does not know) is logged, with
// no success and nothing consumed.
//
// Injection (the record, the subtitles) also injects every place and its generator. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/SceneProgressionSaveData.h"
#include "game/voice/TeleportVoiceEvent.h"
#include "game/voice/teleport/VoiceTeleportScene.h"
#include "packages/ui/ISubtitles.h"

namespace Verrin::WildWeave::Voice {

class VoiceSceneTeleportHandler : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t TeleportOrder = -10;
    // With the typographic apostrophe.
    static constexpr const char* DefaultNotUnlockedText = "You haven\u2019t unlocked that area yet";
    static constexpr float DefaultTextDuration = 5.0f;

    VoiceSceneTeleportHandler();
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~VoiceSceneTeleportHandler() override;
    static void CopyFields(const VoiceSceneTeleportHandler& from, VoiceSceneTeleportHandler& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data; the places are named to the grammar when the component is created.
    void SetTeleportScenes(std::vector<VoiceTeleportScene> teleportScenes) { _teleportScenes = std::move(teleportScenes); }
    const std::vector<VoiceTeleportScene>& TeleportScenes() const noexcept { return _teleportScenes; }
    void SetNotUnlockedText(std::string text) { _notUnlockedText = std::move(text); }
    const std::string& NotUnlockedText() const noexcept { return _notUnlockedText; }
    void SetTextDuration(float seconds) { _textDuration = seconds; }
    float TextDuration() const noexcept { return _textDuration; }

    // The entry the location names on this platform; null when there is none.
    const VoiceTeleportScene* FindTeleportScene(const std::string& location) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTeleportVoiceEvent(TeleportVoiceEvent& voiceEvent);

    std::vector<VoiceTeleportScene> _teleportScenes;
    std::string _notUnlockedText = DefaultNotUnlockedText;
    float _textDuration = DefaultTextDuration;
    std::shared_ptr<Save::SceneProgressionSaveData> _progressionSaveData;
    Engine::Ref<UI::ISubtitles> _subtitles;
    bool _listening = false;
};

} // namespace Verrin::WildWeave::Voice
