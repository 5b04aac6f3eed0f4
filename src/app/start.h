// The steps by which main starts the process and ends it, in their order.
// Where the start cannot go on, the last line on stderr says why: Qt's own
// failures come through its fatal message; the few facts that Qt does not
// end in a line of its own are checked here.
#pragma once

namespace velkor {

// SIGTERM, SIGINT and SIGHUP end the process at once with status 0, also
// while Qt waits for something that never comes.
void EndOnTermination();

// /dev/null on each of descriptors 0 to 2 that is closed, so that one opened
// later (the X connection) never lands there.
void OpenMissingStandardStreams();

// Qt's messages as they come, each different warning once; its fatal
// message, sent for every start that Qt cannot make, ends the process with
// status 1 and "velkor: " and the reason's first line.
void InstallQtMessages();

// Before the application exists: a window system named where Qt looks or
// on the command line (qtNamed), and enough descriptors free.
bool DisplayNamed(bool qtNamed);
bool EnoughDescriptors();

// Once the application exists.
bool ScreenUsable();  // a primary screen at least 15 bits deep
bool ThreadStarts();  // room for one more thread

// Ends the process with the event loop's status; returns it where the usual
// return from main is safe.
int Leave(int status);

}  // namespace velkor
