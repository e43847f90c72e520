#pragma once
// On an object while telekinesis holds it: the hand that holds it. While any entity carries one, the
// held magic does not gather and its particle ring is slowed.
#include "packages/input/actions/InputSource.h"

namespace WildWeave {

struct TelekinesisGrabbedComponent {
    Verrin::Input::InputSource InputSource = Verrin::Input::InputSource::None;
};

} // namespace WildWeave
