#pragma once
// The skull asks what an object is: the object the player holds up to it is the target, the skull the
// source. The identification handlers answer it.
namespace WildWeave {

struct WhatIsThisEvent {};

} // namespace WildWeave
