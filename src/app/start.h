// The steps by which main starts the process and ends it, in their order.
// Where the start cannot go on, one line on stderr says why, last: Qt's own
// failures come through its fatal message; the few facts that Qt does not
// end in a line of its own are checked here.
#pragma once

namespace velkor {

// SIGTERM, SIGINT and SIGHUP end the process at once with status 0, whatever
// it is doing, also while Qt waits for something that never comes; one that
// the starter ignored (nohup) stays ignored, one it left blocked is unblocked.
void EndOnTermination();

// Opens /dev/null on each of descriptors 0 to 2 that is closed, so that one
// opened later (the X connection) never lands there.
void OpenMissingStandardStreams();

// Qt's messages on stderr as they come, each different warning once; its
// fatal message, sent for every start it cannot make, ends the process with
// status 1 and "velkor: " and the reason's first line.
void InstallQtMessages();

// Before the application exists: whether a window system is named where Qt
// looks (a display, a Wayland display or session, a platform) or on the
// command line (qtNamed); and whether enough descriptors are free.
bool DisplayNamed(bool qtNamed);
bool EnoughDescriptors();

// Right after the application is made.
void SetUpApplication();

// A primary screen at least 15 bits deep, and room for one more thread.
bool ScreenUsable();
bool ThreadStarts();

// Seconds since local midnight, with the fraction: the seed of the random sequence.
float SecondsSinceMidnight();

// Ends the process with the event loop's status; returns it where the usual
// return from main is safe.
int Leave(int status);

}  // namespace velkor
