/*
 * Supplies the motion discomfort question and stores its answer as the current locomotion. The
 * manager fetches the text before opening the dialog and passes the pressed index to OnClose,
 * which finishes its work before returning.
 */
#include "game/flow/first-run/MotionDiscomfortDisclaimerDialog.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::FirstRun {

MotionDiscomfortDisclaimerDialog::MotionDiscomfortDisclaimerDialog() {
    static const bool registered = (Engine::ComponentTypes::Register<MotionDiscomfortDisclaimerDialog>(
                                        &MotionDiscomfortDisclaimerDialog::CopyFields),
                                    true);
    (void)registered;
}

void MotionDiscomfortDisclaimerDialog::CopyFields(const MotionDiscomfortDisclaimerDialog& from,
                                                  MotionDiscomfortDisclaimerDialog& to) {
    to._title = from._title;
    to._message = from._message;
}

void MotionDiscomfortDisclaimerDialog::InjectMembers(Engine::DI::Injector& in) { in(_locomotionSaveData); }

void MotionDiscomfortDisclaimerDialog::GetTextContent(std::string& title, std::string& message,
                                                      std::vector<std::string>& buttons) {
    title = _title;
    message = _message;
    // The order matters: OnClose takes index 0 as "YES".
    buttons = {"YES", "NO"};
}

void MotionDiscomfortDisclaimerDialog::OnClose(int buttonIndex) {
    // Without the locomotion record the answer changes no setting.
    if (_locomotionSaveData == nullptr) return;
    // Index 0 selects Telepath; 1 for "NO", and also -1 when the dialog vanished, selects
    // TelepathSmooth.
    _locomotionSaveData->SetCurrentLocomotion(buttonIndex == 0 ? Locomotion::LocomotionName::Telepath
                                                               : Locomotion::LocomotionName::TelepathSmooth);
}

} // namespace Verrin::WildWeave::FirstRun
