#pragma once
// Raised on the null entity just before the game hands something to another application (a link).
namespace WildWeave {

struct ExternalApplicationOpenedEvent {};

} // namespace WildWeave
