#pragma once

namespace platform {

// Seconds since local midnight by the system's clock, for a front end on a
// real machine.
int LocalSecondsOfDay();

}  // namespace platform
