/*
 * Registers the stored field names of the subtitle display and of its text line in one guarded
 * step, so either both tables are asked for or neither. Values pass through the classes' own
 * setters.
 */
#include "packages/ui/subtitles/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/ui/subtitles/SubtitleTextBehaviour.h"
#include "packages/ui/subtitles/SubtitlesDisplay.h"

namespace Verrin::UI {

void RegisterSubtitlesFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.UI.Subtitles", [] {
        using D = SubtitlesDisplay;
        Engine::FieldTableBuilder<D>("Verrin.UI.SubtitlesDisplay", "Verrin.UI")
            .Field("_lineTemplate", &D::lineTemplate, &D::SetLineTemplate)
            .Field("_textParent", &D::textParent, &D::SetTextParent)
            .Field("_backgroundQuad", &D::backgroundQuad, &D::SetBackgroundQuad)
            .Field("_horizontalDeadZoneAngle", &D::horizontalDeadZoneAngle, &D::SetHorizontalDeadZoneAngle)
            .Field("_yOffset", &D::yOffset, &D::SetYOffset)
            .Field("_zOffset", &D::zOffset, &D::SetZOffset)
            .Register();
        using L = SubtitleTextBehaviour;
        // "_text" goes to SetTextComponent because SetText replaces the words, not the label.
        // "_fadeTime" goes through a checking setter, so stored data with 0, a negative number or
        // NaN throws instead of being accepted.
        Engine::FieldTableBuilder<L>("Verrin.UI.SubtitleTextBehaviour", "Verrin.UI")
            .Field("_text", &L::text, &L::SetTextComponent)
            .Field("_fadeTime", &L::fadeTime, &L::SetFadeTime)
            .Field("_growShrinkCurve", &L::growShrinkCurve, &L::SetGrowShrinkCurve)
            .Field("_fadeCurve", &L::fadeCurve, &L::SetFadeCurve)
            .Register();
    });
}

} // namespace Verrin::UI
