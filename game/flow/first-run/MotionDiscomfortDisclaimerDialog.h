/*
 * Declares a notice component that the manager finds through IDisclaimerDialog on its own object.
 * Its text comes from editor data, and its answer goes to the injected locomotion record.
 */
#pragma once
// The first-run question about motion discomfort ("motion-discomfort"), which chooses the default
// controller locomotion: "YES" (button 0) gives the arc-and-dash mode, any other answer its smooth
// variant.
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/first-run/IDisclaimerDialog.h"
#include "packages/locomotion/LocomotionSaveData.h"

namespace Verrin::WildWeave::FirstRun {

class MotionDiscomfortDisclaimerDialog : public Engine::SceneComponent,
                                         public Engine::IInjectableComponent,
                                         public IDisclaimerDialog {
public:
    // This string is stored in the list of answered notices, so changing it would show the
    // question again to players who have already answered.
    static constexpr const char* Identifier = "motion-discomfort";

    MotionDiscomfortDisclaimerDialog();
    static void CopyFields(const MotionDiscomfortDisclaimerDialog& from, MotionDiscomfortDisclaimerDialog& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetText(std::string title, std::string message) {
        _title = std::move(title);
        _message = std::move(message);
    }

    std::string SaveIdentifier() const override { return Identifier; }
    // OnClose leaves nothing pending, so the manager goes directly to its delay between dialogs.
    bool Busy() const override { return false; }
    void GetTextContent(std::string& title, std::string& message, std::vector<std::string>& buttons) override;
    void OnOpen() override {}
    void OnClose(int buttonIndex) override;

private:
    std::string _title;
    std::string _message;
    // Filled by InjectMembers and not copied by CopyFields; OnClose checks it for null before use.
    std::shared_ptr<Locomotion::LocomotionSaveData> _locomotionSaveData;
};

} // namespace Verrin::WildWeave::FirstRun
