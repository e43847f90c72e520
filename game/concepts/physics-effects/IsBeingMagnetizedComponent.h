#pragma once
// The entity is held by the magnetize spell; it does not hurt the user meanwhile.
namespace WildWeave {

struct IsBeingMagnetizedComponent {};

} // namespace WildWeave
