#include "systems/number_systems.h"

namespace systems {

void NumberSystems(frame::Program&) {}

}  // namespace systems
