#pragma once
// The "Debug" tab: the developer tools, shown only when the settings view is built while the menu's
// debug mode is on. The buttons raise the tools' requests globally; the display overrides live in the
// "debug" record (only the transparency announces its change).
#include <functional>
#include <memory>

#include "engine/di/Injector.h"
#include "game/menu/settings/ISettings.h"
#include "game/save/DebugSaveData.h"

namespace Verrin::Menu::Settings {

class DebugSettings : public ISettings {
public:
    bool Enabled() const override;
    void InjectMembers(Engine::DI::Injector& in) override { in(_debugSaveData); }

    std::function<void()> UnlockTower() const;
    std::function<void()> UnlockWW() const;
    std::function<void()> UnlockStickers() const;
    std::function<void()> SendLogs() const;

    bool OverrideFOV() const { return _debugSaveData->ShouldOverrideFOV; }
    void SetOverrideFOV(bool value) { _debugSaveData->ShouldOverrideFOV = value; }
    bool OverrideAspectRatio() const { return _debugSaveData->ShouldOverrideMaxAspectRatio; }
    void SetOverrideAspectRatio(bool value) { _debugSaveData->ShouldOverrideMaxAspectRatio = value; }
    float FOV() const { return _debugSaveData->FieldOfView; }
    void SetFOV(float value) { _debugSaveData->FieldOfView = value; }
    float MaxAspectRatio() const { return _debugSaveData->MaxAspectRatio; }
    void SetMaxAspectRatio(float value) { _debugSaveData->MaxAspectRatio = value; }
    float UITransparency() const { return _debugSaveData->UITransparency(); }
    void SetUITransparency(float value) { _debugSaveData->SetUITransparency(value); }

private:
    std::shared_ptr<WildWeave::Save::DebugSaveData> _debugSaveData;
};

} // namespace Verrin::Menu::Settings
