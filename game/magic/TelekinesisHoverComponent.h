#pragma once
// On an object that telekinesis may take: magic particles marked it, and it floats and glows until its
// charge runs out or it is let go.
namespace WildWeave {

struct TelekinesisHoverComponent {};

} // namespace WildWeave
