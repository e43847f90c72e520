#pragma once
// Binds the game's subtitle and dialog services, each the ISubtitles or IDialog component of one copy of
// its display template (single; see Engine::ComponentInNewTemplate). Each copy is put under the rig's
// root object once the rig has loaded (at once when it has; a validating container leaves it where it
// is). It also binds, for injection into UIHoldButton only, the action bound under "desktop/UISelect",
// or none where that id is not bound (the headset). Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/ObjectTemplate.h"

namespace Verrin::WildWeave {

class UIInstaller final : public Engine::DI::Installer {
public:
    static constexpr const char* SelectActionId = "desktop/UISelect";

    void InstallBindings() override;

    // Editor data.
    void SetDisplayPrefabs(Engine::ObjectTemplate* subtitlesDisplayPrefab, Engine::ObjectTemplate* dialogDisplayPrefab) {
        _subtitlesDisplayPrefab = subtitlesDisplayPrefab;
        _dialogDisplayPrefab = dialogDisplayPrefab;
    }

private:
    Engine::Handle<Engine::ObjectTemplate> _subtitlesDisplayPrefab;
    Engine::Handle<Engine::ObjectTemplate> _dialogDisplayPrefab;
};

} // namespace Verrin::WildWeave
