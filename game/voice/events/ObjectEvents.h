#pragma once
// Nothing raises these by name; editor data names them by type for its reactions.
namespace WildWeave {

struct ObjectPickedUpEvent {};
struct ObjectThrownEvent {};

} // namespace WildWeave
