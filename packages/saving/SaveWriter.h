#pragma once
// The I/O side of saving: one worker thread that stores snapshots of records, in the order they were
// queued. A batch is the enciphered texts of one save; the worker writes each entry through the storage
// (for the game's files: a temporary file, synced, renamed over the entry), logs a failure and goes on
// with the next, and flushes the storage once at the end of the batch. A failed write leaves the
// storage's previous entry as it was. Batches never overlap, so a later save of a record is never
// overtaken by an earlier one.
//
// Enqueue, Wait and Drain belong to the main thread; the storage is used by the worker only while a batch is
// pending, so the main thread drains before it touches the storage itself. The destructor drains, then
// ends the thread.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/WorkerThread.h"
#include "packages/saving/ISaveFileIO.h"

namespace Verrin::Saving {

class SaveWriter {
public:
    struct Entry {
        std::string filename;
        std::string text;
        std::string recordName; // for the log
    };

    explicit SaveWriter(std::shared_ptr<ISaveFileIO> saveFileIO);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues one save's entries; the storage is flushed after them (also when there are none).
    void Enqueue(std::vector<Entry> batch);
    // Waits until every queued batch is written and flushed.
    void Wait();
    // Wait, then false when a write or a flush failed since the last Drain (each failure was logged).
    bool Drain();

    const std::shared_ptr<ISaveFileIO>& saveFileIO() const noexcept { return _saveFileIO; }

    // What the worker does with a batch, on the calling thread: each entry written (a failure logged, the
    // rest still written), then the storage flushed. False when anything failed.
    static bool WriteBatch(ISaveFileIO& saveFileIO, const std::vector<Entry>& batch);

private:
    void Run(std::stop_token stop);
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    const std::shared_ptr<ISaveFileIO> _saveFileIO;
    std::mutex _mutex;
    std::condition_variable_any _wake;   // the worker: a batch queued, or stop
    std::condition_variable _idle;       // Drain: the queue is empty and nothing is being written
    std::deque<std::vector<Entry>> _queue;
    bool _writing = false;
    bool _failed = false;
    Engine::WorkerThread _thread{"save writer"};
};

} // namespace Verrin::Saving
