#pragma once
// Raised by the xylophone: a note was played, and the portal its tune opens opened.
namespace WildWeave {

struct XylophoneNotePlayedEvent {};
struct PortalOpenedEvent {};

} // namespace WildWeave
