#pragma once
// The stored fields of the grenades, their pins, the break-up and despawn of spent objects and the holy
// grenade's blink, for scene and template files, and the entity components an effect grenade can name. Guarded: every test and the
// runner may call it; main thread, at start-up.
namespace WildWeave {

void RegisterGrenadeFieldTables();

} // namespace WildWeave
