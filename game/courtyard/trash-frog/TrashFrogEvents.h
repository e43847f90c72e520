#pragma once
// What the trash frog announces on the object it eats, and the mark that sends an object out through
// its lid instead of dissolving it. Plain values without fields; the target is the object, the source
// the frog (none for the dump).
namespace WildWeave {

// The pull began.
struct TrashFrogInhaleEvent {};
// The object was swallowed and the munching began.
struct TrashFrogMunchingEvent {};
// The munching ran its full time.
struct TrashFrogMunchingFinishedEvent {};
// The object resisted too long and was spat out (only while it still exists).
struct TrashFrogSpitOutEvent {};
// The object reached the bottom of the bin.
struct TrashFrogAtBottomEvent {};
// The lid opened and let the object out.
struct TrashFrogDumpedOutEvent {};

// An entity component: an object carrying it, enabled, is dumped through the lid, not dissolved.
struct DumpThroughTrashfrogLidComponent {};

} // namespace WildWeave
