/*
 * Ties the editable settings of the widget components to fixed string names, each name paired with
 * a getter and a setter of its class. One guarded call holds a builder chain for each component,
 * and a chain takes effect through the Register call that ends it. The strings are what stored
 * data refers to, so they have to stay as they are even when a C++ member is renamed.
 */
#include "packages/ui/widgets/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/ui/widgets/HorizontalWrapLayoutGroup.h"
#include "packages/ui/widgets/RoundedRectangleDimensions.h"
#include "packages/ui/widgets/TextLayoutElement.h"
#include "packages/ui/widgets/UIHoldButton.h"
#include "packages/ui/widgets/UIRoundedRectangleMeshData.h"

namespace Verrin::UI {

void RegisterWidgetFieldTables() {
    // The string is the key of the guard: a second call under the same key does not run the lambda
    // again, so no table is registered twice.
    Engine::FieldTables::RegisterOnce("Verrin.UI.Widgets", [] {
        using B = UIHoldButton;
        // Writing goes through the setters, so a hold duration of 0 from a file meets the same
        // exception as one set from code.
        Engine::FieldTableBuilder<B>("Verrin.UI.UIHoldButton", "Verrin.UI")
            .Field("_holdDurationRequired", &B::holdDurationRequired, &B::SetHoldDurationRequired)
            .Field("_meshData", &B::meshData, &B::SetMeshData)
            .Register();
        using M = UIRoundedRectangleMeshData;
        // The setter clamps, so a stored 1.5 ends up as 1.
        Engine::FieldTableBuilder<M>("Verrin.UI.UIRoundedRectangleMeshData", "Verrin.UI")
            .Field("_fillAmount", &M::fillAmount, &M::SetFillAmount)
            .Register();
        // No fields: the component's only state is a property block worked out from its rectangle
        // at run time, so just the type name is registered.
        Engine::FieldTableBuilder<RoundedRectangleDimensions>("Verrin.UI.RoundedRectangleDimensions", "Verrin.UI").Register();
        using W = HorizontalWrapLayoutGroup;
        // The alignment accessors are inherited from the layout group base, and this name carries
        // no underscore, unlike the others. The codec stores the anchor as one of nine words, not
        // as a number.
        Engine::FieldTableBuilder<W>("Verrin.UI.HorizontalWrapLayoutGroup", "Verrin.UI")
            .Field("_spacing", &W::spacing, &W::SetSpacing)
            .Field("_useChildScaleWidth", &W::useChildScaleWidth, &W::SetUseChildScaleWidth)
            .Field("_useChildScaleHeight", &W::useChildScaleHeight, &W::SetUseChildScaleHeight)
            .Field("childAlignment", &W::childAlignment, &W::SetChildAlignment,
                   Engine::Codecs::Enum<Engine::TextAnchor>({{"UpperLeft", Engine::TextAnchor::UpperLeft},
                                                             {"UpperCenter", Engine::TextAnchor::UpperCenter},
                                                             {"UpperRight", Engine::TextAnchor::UpperRight},
                                                             {"MiddleLeft", Engine::TextAnchor::MiddleLeft},
                                                             {"MiddleCenter", Engine::TextAnchor::MiddleCenter},
                                                             {"MiddleRight", Engine::TextAnchor::MiddleRight},
                                                             {"LowerLeft", Engine::TextAnchor::LowerLeft},
                                                             {"LowerCenter", Engine::TextAnchor::LowerCenter},
                                                             {"LowerRight", Engine::TextAnchor::LowerRight}}))
            .Register();
        using T = TextLayoutElement;
        Engine::FieldTableBuilder<T>("Verrin.UI.TextLayoutElement", "Verrin.UI")
            .Field("_usePreferredWidth", &T::usePreferredWidth, &T::SetUsePreferredWidth)
            .Field("_usePreferredHeight", &T::usePreferredHeight, &T::SetUsePreferredHeight)
            .Register();
    });
}

} // namespace Verrin::UI
