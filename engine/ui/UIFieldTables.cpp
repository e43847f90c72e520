/*
 * Exposes selected properties of the UI components under string names, each bound to a getter and
 * setter pair. One guarded block builds a table per class: a builder is opened with the class's
 * "Engine." name, fields are chained onto it, and Register ends the chain. As writes are bound to
 * setters and not to raw members, a value applied through a table takes the same path as a call
 * from code.
 */
#include "engine/ui/UIFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnimation.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

void RegisterUIFieldTables() {
    // The whole lambda sits behind the "Engine.UI" key, so the tables go in as one unit. A new UI
    // table belongs inside it to come under the same guard.
    FieldTables::RegisterOnce("Engine.UI", [] {
        FieldTableBuilder<RectTransform>("Engine.RectTransform")
            .Field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
            .Field("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
            .Register();
        // The codec pairs each mode with its text explicitly, so the stored names don't depend on
        // the numeric order of the enumerators. A mode added to RenderMode needs its own pair
        // here.
        FieldTableBuilder<Canvas>("Engine.Canvas")
            .Field("renderMode", &Canvas::renderMode, &Canvas::SetRenderMode,
                   Codecs::Enum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                             {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                             {"WorldSpace", RenderMode::WorldSpace}}))
            .Register();
        FieldTableBuilder<CanvasGroup>("Engine.CanvasGroup").Field("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha).Register();
        FieldTableBuilder<Graphic>("Engine.Graphic").Field("color", &Graphic::color, &Graphic::SetColor).Register();
        // A preferred size of -1 stands for unset, so a negative number is a meaningful value for
        // these fields.
        FieldTableBuilder<LayoutElement>("Engine.LayoutElement")
            .Field("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
            .Field("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
            .Field("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
            .Register();
        // The class declares none of these accessors itself; they are inherited. In C++
        // &VerticalLayoutGroup::spacing then has the type of a pointer to a base class member,
        // which Field has to accept alongside a builder typed on the derived class.
        FieldTableBuilder<VerticalLayoutGroup>("Engine.VerticalLayoutGroup")
            .Field("spacing", &VerticalLayoutGroup::spacing, &VerticalLayoutGroup::SetSpacing)
            .Field("reverseArrangement", &VerticalLayoutGroup::reverseArrangement, &VerticalLayoutGroup::SetReverseArrangement)
            .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight, &VerticalLayoutGroup::SetChildControlHeight)
            .Register();
        FieldTableBuilder<HorizontalLayoutGroup>("Engine.HorizontalLayoutGroup")
            .Field("spacing", &HorizontalLayoutGroup::spacing, &HorizontalLayoutGroup::SetSpacing)
            .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth, &HorizontalLayoutGroup::SetChildControlWidth)
            .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight, &HorizontalLayoutGroup::SetChildControlHeight)
            .Field("childForceExpandWidth", &HorizontalLayoutGroup::childForceExpandWidth,
                   &HorizontalLayoutGroup::SetChildForceExpandWidth)
            .Field("childForceExpandHeight", &HorizontalLayoutGroup::childForceExpandHeight,
                   &HorizontalLayoutGroup::SetChildForceExpandHeight)
            .Register();
        FieldTableBuilder<RichText>("Engine.RichText")
            .Field("text", &RichText::text, &RichText::SetText)
            .Field("color", &RichText::color, &RichText::SetColor)
            .Field("fontSize", &RichText::fontSize, &RichText::SetFontSize)
            .Register();
        FieldTableBuilder<TextAnimation>("Engine.TextAnimation")
            .Field("waitPerCharacter", &TextAnimation::waitPerCharacter, &TextAnimation::SetWaitPerCharacter)
            .Field("useUnscaledTime", &TextAnimation::useUnscaledTime, &TextAnimation::SetUseUnscaledTime)
            .Register();
    });
}

} // namespace Engine
