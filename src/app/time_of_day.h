// The time of day, read from the system clock: the seed of the program's one
// random sequence. Read here, at the start of the process, so that the core
// stays free of the system clock.
#pragma once

namespace velkor {

// Seconds since local midnight, with the fraction of the current second.
float SecondsSinceMidnight();

}  // namespace velkor
