/*
 * Lists up to readAtOnce bytes are read on the calling thread. Larger ones are read on a worker
 * thread while a local event loop keeps the window painting and holds back user input; the list,
 * or any exception the reader threw, reaches the caller.
 */
#include "app/ListReadAway.h"

#include "wordlists/ListReaders.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace listread {

wordlists::WordList readKeepingWindowDrawn(const wordlists::ListFile& file)
{
    if (file.bytes.size() <= readAtOnce)
        return wordlists::readWordList(file);
    wordlists::WordList list;
    // A failure of the thread (memory running out) reaches the handler that asked.
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> reader(QThread::create([&list, &file, &failure] {
        try {
            list = wordlists::readWordList(file);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Queued, so quit waits in the loop's own thread: a reader that finishes before exec starts
    // still ends the loop once it runs.
    QObject::connect(reader.get(), &QThread::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    reader->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    reader->wait();
    if (failure)
        std::rethrow_exception(failure);
    return list;
}

} // namespace listread
