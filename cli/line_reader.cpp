/*
 * Writes text straight to the descriptor of run.out, keeping the first failure in run.writeCause
 * and writing nothing once one is set.
 */
#include "cli/line_reader.h"

namespace tavorin {

void writeDirect(Run& run, std::string_view text) {
    if (run.writeCause != 0) return;
    // Output still buffered must go first, or it would land after this text.
    if (std::fflush(run.out) != 0) {
        run.writeCause = errno;
        return;
    }
    while (!text.empty()) {
        const ssize_t done = write(fileno(run.out), text.data(), text.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            run.writeCause = done < 0 ? errno : EIO;
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(done));
    }
}

}  // namespace tavorin
