/*
 * Ties the serialized field names of the dialog display to its getters and setters, so that named
 * data can be read from and written to a DialogDisplay. The whole table is built inside one
 * callback handed to RegisterOnce, whose key guards against a second registration.
 */
#include "packages/ui/dialog/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/ui/dialog/DialogDisplay.h"

namespace Verrin::UI {

void RegisterDialogFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.UI.Dialog", [] {
        using D = DialogDisplay;
        // Each entry pairs a stored name with a getter and a setter. The names are plain strings
        // the compiler can't check against the class, so renaming a member must leave its string
        // alone, or data stored under the old name no longer matches.
        Engine::FieldTableBuilder<D>("Verrin.UI.DialogDisplay", "Verrin.UI")
            .Field("_background", &D::background, &D::SetBackground)
            .Field("_backgroundHeight", &D::backgroundHeight, &D::SetBackgroundHeight)
            .Field("_canvas", &D::canvas, &D::SetCanvas)
            .Field("_contentGroup", &D::contentGroup, &D::SetContentGroup)
            .Field("_titleText", &D::titleText, &D::SetTitleText)
            .Field("_messageText", &D::messageText, &D::SetMessageText)
            .Field("_buttonTemplate", &D::buttonTemplate, &D::SetButtonTemplate)
            .Field("_buttonsParent", &D::buttonsParent, &D::SetButtonsParent)
            .Field("_scaleTransitionDuration", &D::scaleTransitionDuration, &D::SetScaleTransitionDuration)
            .Field("_textFadeInDuration", &D::textFadeInDuration, &D::SetTextFadeInDuration)
            .Field("_transitionCurve", &D::transitionCurve, &D::SetTransitionCurve)
            .Field("_horizontalDeadZoneAngle", &D::horizontalDeadZoneAngle, &D::SetHorizontalDeadZoneAngle)
            .Field("_yOffset", &D::yOffset, &D::SetYOffset)
            .Field("_zOffset", &D::zOffset, &D::SetZOffset)
            .Field("_headHeightFollowSpeed", &D::headHeightFollowSpeed, &D::SetHeadHeightFollowSpeed)
            .Register();
    });
}

} // namespace Verrin::UI
