#pragma once
// One first-run notice, shown once in the modal dialog by DisclaimerDialogsManager until answered.
#include <string>
#include <vector>

namespace Verrin::WildWeave::FirstRun {

class IDisclaimerDialog {
public:
    virtual ~IDisclaimerDialog() = default;

    // The notice's identifier in the answered list.
    virtual std::string SaveIdentifier() const = 0;
    // True while the notice still waits for something after it was answered.
    virtual bool Busy() const = 0;
    virtual void GetTextContent(std::string& title, std::string& message, std::vector<std::string>& buttons) = 0;
    // Right after the dialog has opened.
    virtual void OnOpen() = 0;
    // With the index of the button that closed the dialog.
    virtual void OnClose(int buttonIndex) = 0;

protected:
    IDisclaimerDialog() = default;
    IDisclaimerDialog(const IDisclaimerDialog&) = default;
    IDisclaimerDialog& operator=(const IDisclaimerDialog&) = default;
};

} // namespace Verrin::WildWeave::FirstRun
