#pragma once
// The field tables of the golf course: holes, rewards, flags, force fields, the club and its hit
// assist, the ball and its marker component. Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardGolfFieldTables();
}
