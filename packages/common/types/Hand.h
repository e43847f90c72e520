#pragma once
// Left or right hand; also the injection id of each hand's bindings (Hand::Left, Hand::Right).
namespace Verrin::Common {

enum class Hand {
    Left = 0,
    Right = 1,
};

} // namespace Verrin::Common
