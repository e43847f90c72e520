/*
 * Answers finger-curl queries with whatever a test wrote into the public fields, the same for each
 * input source.
 */
#pragma once
// Scripted finger curls for the hand tests.
#include "packages/input/hand-tracking/IFingerCurlsInput.h"

namespace Verrin::WildWeave::User::Tests {

class ScriptedFingerCurls final : public Input::IFingerCurlsInput {
public:
    // Returns a reference to the live field, so a later SetAll shows through it; the curls come
    // back even when isValid is false.
    const Input::FingerCurls& TryGetState(Input::InputSource, bool& isValid) override {
        isValid = Valid;
        return Curls;
    }
    Input::FingerCurlsTrackingLevel GetTrackingLevel(Input::InputSource) const override { return Level; }

    void SetAll(float thumb, float others) {
        Curls.ThumbCurl() = thumb;
        for (int i = 1; i < 5; ++i) Curls[i] = others;
    }

    Input::FingerCurls Curls;
    bool Valid = true;
    Input::FingerCurlsTrackingLevel Level = Input::FingerCurlsTrackingLevel::Full;
};

} // namespace Verrin::WildWeave::User::Tests
