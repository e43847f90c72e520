#pragma once
// A request for a game tip.
namespace WildWeave {

struct WhatCanIDoEvent {};

} // namespace WildWeave
