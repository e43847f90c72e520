#pragma once
// The skull went out of a window; raised with no target. Igor's sign can name it.
namespace WildWeave {

struct BonewickThrownOutEvent {};

} // namespace WildWeave
