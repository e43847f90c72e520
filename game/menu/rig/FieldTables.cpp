/*
 * Registers, under one key, the field tables that tie type names in scene data to four rig
 * components. Two list no fields, one takes panel settings through a codec that builds them from
 * inline JSON, and one exposes a panel transform and an offset. The codec reports malformed input
 * to the decode context and yields no value.
 */
#include "game/menu/rig/FieldTables.h"

#include <memory>
#include <optional>

#include "engine/scene/data/FieldTable.h"
#include "engine/uitk/PanelSettings.h"
#include "game/menu/rig/AdjustMenuRigByUserHeight.h"
#include "game/menu/rig/DisableAudioListenerWhenMenuOpen.h"
#include "game/menu/rig/InitializeWorldSpaceUIIfVR.h"
#include "game/menu/rig/RecenterMenuVRRig.h"

namespace Verrin::Menu {

namespace {

using PanelSettingsPtr = std::shared_ptr<Engine::UIElements::PanelSettings>;

// World-space panel settings written in place: {"referenceResolution": [w, h]} (1920 x 1080 when left out).
Engine::ValueCodec<PanelSettingsPtr> WorldPanelSettingsCodec() {
    return Engine::Codecs::FromReader<PanelSettingsPtr>(
        [](const nlohmann::json& json, Engine::DecodeContext& ctx) -> std::optional<PanelSettingsPtr> {
            if (!json.is_object()) {
                ctx.Error("expected world-space panel settings as an object");
                return std::nullopt;
            }
            // Each decode makes a new object, so two components with identical JSON still get
            // separate settings.
            auto settings = std::make_shared<Engine::UIElements::PanelSettings>();
            settings->SetRenderMode(Engine::UIElements::PanelRenderMode::WorldSpace);
            if (const auto it = json.find("referenceResolution"); it != json.end()) {
                // The tests short-circuit from left to right, so shape and type are settled before
                // either element is read as a float: [1920] fails on size, [1920, 0] on the
                // positive check, and [1280.5, 720] passes.
                if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
                    (*it)[0].get<float>() <= 0.0f || (*it)[1].get<float>() <= 0.0f) {
                    ctx.Error("referenceResolution: expected two positive numbers");
                    return std::nullopt;
                }
                settings->SetReferenceResolution({(*it)[0].get<float>(), (*it)[1].get<float>()});
            }
            return settings;
        });
}

} // namespace

void RegisterMenuRigFieldTables() {
    Engine::FieldTables::RegisterOnce("Menu.Rig", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<AdjustMenuRigByUserHeight>("Verrin.Menu.AdjustMenuRigByUserHeight", "Menu").Register();
        FieldTableBuilder<DisableAudioListenerWhenMenuOpen>("Verrin.Menu.DisableAudioListenerWhenMenuOpen", "Menu")
            .Register();
        // Given a setter alone, as the component has no getter for its panel settings.
        FieldTableBuilder<InitializeWorldSpaceUIIfVR>("Verrin.Menu.InitializeWorldSpaceUIIfVR", "Menu")
            .SetOnly<PanelSettingsPtr>("_vrPanelSettings", &InitializeWorldSpaceUIIfVR::SetVrPanelSettings,
                                       WorldPanelSettingsCodec())
            .Register();
        // The panel passes through two lambdas that convert between the stored member and a plain
        // Transform pointer; the offset is bound directly.
        FieldTableBuilder<RecenterMenuVRRig>("Verrin.Menu.RecenterMenuVRRig", "Menu")
            .Field(
                "_menuPanel", [](const RecenterMenuVRRig& r) { return r._menuPanel.Get(); },
                [](RecenterMenuVRRig& r, Engine::Transform* panel) { r._menuPanel = panel; })
            .Field("_panelYOffset", &RecenterMenuVRRig::_panelYOffset)
            .Register();
    });
}

} // namespace Verrin::Menu
