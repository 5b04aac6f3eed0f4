// Standard input, output and error are always open when anything else is:
// a descriptor opened later (the X connection) must never land on 0, 1 or 2,
// where Qt's warnings would be written into it.
#pragma once

namespace velkor {

// Opens /dev/null on each of descriptors 0 to 2 that is closed. Call before
// anything else opens a descriptor.
void OpenMissingStandardStreams();

}  // namespace velkor
