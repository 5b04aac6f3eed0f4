// A request to end from outside (SIGTERM from a session or a service manager,
// SIGINT from Ctrl+C in a terminal, SIGHUP when the terminal closes) ends the
// process at once with status 0, whatever it is doing: before the window
// shows, and while Qt waits for something that never comes. Nothing is kept,
// so nothing needs to run first. A signal that was ignored when the program
// started stays ignored; one that was blocked is unblocked.
#pragma once

namespace velkor {

// Call at the very start of main.
void EndOnTermination();

}  // namespace velkor
