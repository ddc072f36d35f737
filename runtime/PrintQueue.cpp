/*
 * Asks CUPS whether printing goes to a queue, whether a named queue is taking jobs now, and
 * whether the last CUPS request succeeded.
 */
#include "runtime/PrintQueue.h"

#include <QPrinter>
#include <cups/cups.h>

namespace printqueue {

bool isQueued(const QPrinter& printer)
{
    // Native format with no output file name means the job goes to a queue rather than to a file.
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

bool takesJobs(const QString& printerName)
{
    // Qt names an instance of a queue "queue/instance".
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    // An unknown queue counts as not taking jobs.
    if (!dest)
        return false;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    // IPP's printer-state 5 is "stopped": jobs wait in the queue and nothing prints.
    const bool takes =
        !(accepting && qstrcmp(accepting, "false") == 0) && !(state && qstrcmp(state, "5") == 0);
    cupsFreeDests(1, dest);
    return takes;
}

bool lastJobTaken()
{
    // IPP status codes up to this one are the successful ones, so any error from the last request
    // gives false.
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace printqueue
