#include "devices/PrintQueue.h"

#include "devices/LateFunction.h"

#include <QPrinter>
#include <cups/cups.h>

namespace {

// libcups is loaded when a print first asks about its queue, as Qt's own print support loads it.
// Linked to the program, it would be loaded at every start with the TLS and Kerberos libraries
// it needs, some 25 ms and 4.5 MB that the first frame would wait for. Loaded once more by name,
// it is the very library Qt's print support uses, with the same last answer of the print system.
struct Cups
{
    decltype(&cupsGetNamedDest) getNamedDest;
    decltype(&cupsGetOption) getOption;
    decltype(&cupsFreeDests) freeDests;
    decltype(&cupsLastError) lastError;
};

const Cups* cups()
{
    static const Cups* const loaded = []() -> const Cups* {
        void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static const Cups functions{
            LATE_FUNCTION(library, cupsGetNamedDest), LATE_FUNCTION(library, cupsGetOption),
            LATE_FUNCTION(library, cupsFreeDests), LATE_FUNCTION(library, cupsLastError)};
        if (!functions.getNamedDest || !functions.getOption || !functions.freeDests ||
            !functions.lastError)
            return nullptr;
        return &functions;
    }();
    return loaded;
}

} // namespace

namespace printqueue {

bool isQueued(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

bool takesJobs(const QString& printerName)
{
    // Qt names an instance of a queue "queue/instance".
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();
    // Without libcups there is no print system whose queue could take the job.
    const Cups* library = cups();
    if (!library)
        return false;
    cups_dest_t* dest = library->getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                              instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return false;
    const char* accepting =
        library->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = library->getOption("printer-state", dest->num_options, dest->options);
    // IPP's printer-state 5 is "stopped": jobs wait in the queue and nothing prints.
    const bool takes =
        !(accepting && qstrcmp(accepting, "false") == 0) && !(state && qstrcmp(state, "5") == 0);
    library->freeDests(1, dest);
    return takes;
}

bool lastJobTaken()
{
    // Without libcups no job went to a print system, and there is no answer to heed.
    const Cups* library = cups();
    return !library || library->lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace printqueue
