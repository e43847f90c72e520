#pragma once
// The version label and the hidden developer mode behind it. Enabled, it writes "Version " and the
// application's version into the label "Version" and listens for presses on it. Seven presses with at
// most 2 s of real time between one and the next turn the developer mode on for the rest of the process
// and raise RestartLevelEvent, so the menu comes back with the debug settings; the count then starts
// again, so further presses raise nothing until seven more. Outside a development run (the
// "-development" switch) presses count for nothing: the debug settings unlock progress and send logs.
// Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "engine/uitk/TextElement.h"
#include "engine/uitk/UIDocument.h"

namespace Verrin::Menu {

void RegisterMenuClassesFieldTables();

class MenuDebugHandler : public Engine::SceneComponent {
public:
    static constexpr const char* VersionLabelName = "Version";
    static constexpr int32_t PressesToEnable = 7;
    static constexpr float MaxSecondsBetweenPresses = 2.0f;

    // Process-wide: false until the developer mode is reached, then true for the process.
    static bool MenuDebugModeEnabled();
    static void SetMenuDebugModeEnabled(bool enabled);

    // Editor data.
    void SetUIDocument(Engine::Handle<Engine::UIElements::UIDocument> document) { _uiDocument = document; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterMenuClassesFieldTables();

    void OnVersionPointerDown(Engine::UIElements::PointerDownEvent& pointerEvent);

    Engine::Handle<Engine::UIElements::UIDocument> _uiDocument;
    float _timeOfLastVersionDown = 0.0f;
    int32_t _versionClickCount = 0;
    // The label the press callback is registered on.
    std::weak_ptr<Engine::UIElements::VisualElement> _versionLabel;
};

} // namespace Verrin::Menu
