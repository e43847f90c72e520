/*
 * Describes the UI document component to the scene data code as a table of named fields. The
 * source asset can only be set; the render mode and reference resolution are read from the
 * document's panel settings and written by giving the document a changed copy of them.
 */
#include "engine/uitk/UIToolkitFieldTables.h"

#include <memory>

#include "engine/scene/data/FieldTable.h"
#include "engine/uitk/UIDocument.h"

namespace Engine {

namespace {
// Settings may be shared with the document it was copied from: change a copy of them.
template <class F>
void EditSettings(UIElements::UIDocument& document, F&& edit) {
    // Each field written makes its own copy, taken from the document's current settings. Setting
    // the render mode and then the resolution therefore copies twice, and the second copy already
    // carries the new mode.
    auto settings = std::make_shared<UIElements::PanelSettings>(*document.panelSettings());
    edit(*settings);
    document.SetPanelSettings(std::move(settings));
}
} // namespace

void RegisterUIToolkitFieldTables() {
    using UIElements::PanelRenderMode;
    using UIElements::UIDocument;
    FieldTables::RegisterOnce("Engine.UIToolkit", [] {
        FieldTableBuilder<UIDocument>("Engine.UIDocument")
            .SetOnly<Handle<UIElements::UITemplateAsset>>("sourceAsset", &UIDocument::SetSourceAsset)
            .Field(
                "renderMode", [](const UIDocument& d) { return d.panelSettings()->renderMode(); },
                [](UIDocument& d, PanelRenderMode mode) { EditSettings(d, [&](auto& s) { s.SetRenderMode(mode); }); },
                Codecs::Enum<PanelRenderMode>(
                    {{"ScreenSpaceOverlay", PanelRenderMode::ScreenSpaceOverlay}, {"WorldSpace", PanelRenderMode::WorldSpace}}))
            .Field(
                "referenceResolution", [](const UIDocument& d) { return d.panelSettings()->referenceResolution(); },
                [](UIDocument& d, Vector2 size) { EditSettings(d, [&](auto& s) { s.SetReferenceResolution(size); }); })
            .Register();
    });
}

} // namespace Engine
