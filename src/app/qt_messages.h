// Qt's own warnings go to stderr as Qt writes them, but each different line
// once, and not while the start may still fail (debug and info lines, which
// come only when asked for, go as they come). Qt repeats a warning every
// time its cause comes round again (for a window it cannot paint, with no
// memory to map the shared image, several lines a frame; under Wayland one
// thread after another tells of the same broken connection). And where the
// start fails, its one line says why: Qt's words on the way there (a thread
// it could not start, a framebuffer that does not open) are dropped.
#pragma once

namespace velkor {

// Call before the application exists, which may warn as it starts: Qt's
// warnings are held from here.
void HoldQtMessages();

// Once the start checks have passed: the warnings held are printed, and
// those after them as they come.
void ReleaseQtMessages();

}  // namespace velkor
