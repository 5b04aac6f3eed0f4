/*
 * Installs a GLib log writer that turns an error-level message into a line on stderr and exit
 * status 1, and leaves other levels to GLib's default writer.
 */
#include "app/resource_faults.h"

#include <glib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace velkor {

namespace {

GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count,
                          gpointer data) {
    if (!(level & G_LOG_LEVEL_ERROR)) return g_log_writer_default(level, fields, count, data);
    // An error of GLib's own ends the process as soon as this returns.
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "MESSAGE") != 0) continue;
        const auto* text = static_cast<const char*>(fields[i].value);
        // A negative length marks a zero-terminated string.
        const std::size_t length =
            fields[i].length < 0 ? std::strlen(text) : static_cast<std::size_t>(fields[i].length);
        std::fprintf(stderr, "velkor: %.*s\n", static_cast<int>(length), text);
    }
    // _exit does not flush stdio buffers, so this must come first.
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

void ReportResourceFaults() {
    g_log_set_writer_func(WriteLog, nullptr, nullptr);
}

}  // namespace velkor
