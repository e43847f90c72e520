#include "game/skull/Skull.h"

#include "engine/di/Injector.h"

namespace WildWeave {

void Skull::InjectMembers(Engine::DI::Injector& in) { in(_bonewickAudioSettings); }

} // namespace WildWeave
