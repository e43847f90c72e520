#pragma once
// Marks a string field of a data asset as the asset's stable id, for the editor's id tools. Nothing at
// run time reads it.
namespace Verrin::Unlockables {

struct ScriptableObjectIdAttribute {};

} // namespace Verrin::Unlockables
