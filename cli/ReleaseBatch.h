#pragma once

#include "cli/ExitStatus.h"
#include "release/ReleaseRow.h"

#include <ostream>
#include <vector>

/** batch --all-or-nothing: this user's interrupted release saves are settled first, each saying so
    on err (settleInterruptedReleases); then every row is checked (the release's checks across rows, the
    source, and an existing destination only with force); then the copies are all written
    beside their destinations and put in place together. One line per row on out and then
    "N written, M failed", as row by row; when a row fails, no file was written or replaced, and
    the other rows say that they were not written. Ctrl-C removes every copy written so far.
*/
ExitStatus runReleaseBatch (const std::vector<ReleaseRow>& rows, bool force,
                            std::ostream& out, std::ostream& err, bool errIsTerminal);
