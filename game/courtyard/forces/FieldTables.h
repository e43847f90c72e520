#pragma once
// The field tables of the constant torque, the gravity-following button spring, the articulation and
// constant-force noise, the noise controller and the hover (with the body movers' noise settings they
// use). Guarded; main thread, at start-up.
namespace WildWeave {
void RegisterCourtyardForcesFieldTables();
}
