#include "winners/winners_circle.h"

namespace winners {

void WinnersCircle(frame::Program&) {}

}  // namespace winners
