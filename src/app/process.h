// What the process asks of Qt once the application exists, and how it
// leaves when the event loop has ended.
#pragma once

namespace velkor {

// Call right after the application is made.
void SetUpApplication();

// Ends the process with the event loop's status; returns it where the usual
// return from main is safe.
int Leave(int status);

}  // namespace velkor
