// A request to end from outside (SIGTERM from a session or a service manager,
// SIGINT from Ctrl+C in a terminal, SIGHUP when the terminal closes) ends the
// program as Esc does: the event loop stops and the process leaves with 0.
// A signal that was ignored when the program started stays ignored.
#pragma once

namespace velkor {

// Call once, after the application exists and before its event loop runs.
void EndOnTermination();

}  // namespace velkor
