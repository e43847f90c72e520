#pragma once
// On a default-cast cluster that one hand threw: which hand it was.
#include "packages/input/actions/InputSource.h"

namespace WildWeave {

struct HandThrownByComponent {
    Verrin::Input::InputSource HandThrownBy = Verrin::Input::InputSource::None;
};

} // namespace WildWeave
