#pragma once
// The skull's voice tutorial in this run only: whether it runs and the index of its current section.
// Never written; the progress reset clears it (not running, section 0).
#include <cstdint>

#include "packages/saving/SessionSaveData.h"

namespace Verrin::WildWeave::Save {

class TutorialSaveData : public Saving::SessionSaveData {
public:
    bool IsInTutorial() const noexcept { return _isInTutorial; }
    void SetIsInTutorial(bool value) noexcept { _isInTutorial = value; }
    int32_t PreviousSection() const noexcept { return _previousSection; }
    void SetPreviousSection(int32_t value) noexcept { _previousSection = value; }

protected:
    void Reset() override {
        _isInTutorial = false;
        _previousSection = 0;
    }

private:
    bool _isInTutorial = false;
    int32_t _previousSection = 0;
};

} // namespace Verrin::WildWeave::Save
