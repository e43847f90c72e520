#pragma once
// The field table of context steering (ContextSteering), so that scene files and object templates place
// it with its settings. Guarded; main thread, at start-up.
namespace Verrin::AI::SensorySystem::Steering {
void RegisterSteeringFieldTables();
}
