// What the print system says about a printer's queue, beyond what Qt passes on.
#pragma once

#include <QString>

class QPrinter;

namespace printqueue {

// Whether the printer hands its pages to a print system's queue (not to a file of its own).
bool isQueued(const QPrinter& printer);

// Whether the named queue takes a job now: it accepts jobs and is not stopped. A queue that is
// not there takes none.
bool takesJobs(const QString& printerName);

// Whether the print system took the job that was handed to it last. Qt hands a job over when its
// painter ends and drops the print system's answer; the answer is still the system's last one.
bool lastJobTaken();

} // namespace printqueue
