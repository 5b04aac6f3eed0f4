// Faults that a short resource limit brings about inside the libraries end
// the process with one line on stderr and status 1, not with a signal and a
// core: GLib's fatal errors (with too few descriptors it cannot make its
// wake-up pipes, and stops the process with SIGTRAP).
#pragma once

namespace velkor {

// Call early in main, before the application exists.
void ReportResourceFaults();

}  // namespace velkor
