// A request to end from outside (SIGTERM, as a session or a service manager
// sends it) ends the program as Esc does: the event loop stops and the
// process leaves with status 0.
#pragma once

namespace velkor {

// Call once, after the application exists and before its event loop runs.
void EndOnTermination();

}  // namespace velkor
