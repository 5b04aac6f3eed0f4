#include "app/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace velkor {

void OpenMissingStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // The lowest free descriptor is the closed one, fd itself.
        if (open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) == -1) return;
    }
}

}  // namespace velkor
