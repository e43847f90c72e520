#pragma once
// The I/O side of saving: one worker thread that stores snapshots of records, in the order they were
// queued. A batch is the enciphered texts of one save; the worker writes each entry through the storage
// (for the game's files: a temporary file, synced, renamed over the entry), logs a failure and goes on
// with the next, and flushes the storage once at the end of the batch. A failed write leaves the
// storage's previous entry as it was. Batches never overlap, so a later save of a record is never
// overtaken by an earlier one.
//
// A batch keeps every entry of one save in one text buffer. Written batches go back to a spare list, and
// the main thread takes its next batch from there (TakeBatch), so a steady run of saves of the same
// records allocates nothing for its snapshots.
//
// Enqueue, TakeBatch, Wait and Drain belong to the main thread; the storage is used by the worker only while a batch is
// pending, so the main thread drains before it touches the storage itself. The destructor drains, then
// ends the thread.
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorkerThread.h"
#include "packages/saving/ISaveFileIO.h"

namespace Verrin::Saving {

// One save's entries: each a file name, the record's name (for the log) and the text to store, all in
// one buffer. Used by one thread at a time.
class SaveBatch {
public:
    // Begins an entry; the text appended to the returned buffer until the next Begin is its text.
    std::string& Begin(std::string_view filename, std::string_view recordName);
    // Removes the entry begun last and everything appended for it (its snapshot failed).
    void DropLast() noexcept;
    // No entries; the capacity stays.
    void Clear() noexcept;
    void Reserve(std::size_t entries, std::size_t bytes);

    std::size_t size() const noexcept { return _entries.size(); }
    std::size_t bytes() const noexcept { return _buffer.size(); }
    std::string_view filename(std::size_t i) const noexcept;
    std::string_view recordName(std::size_t i) const noexcept;
    std::string_view text(std::size_t i) const noexcept;

private:
    struct Entry {
        std::size_t begin;
        std::size_t filenameLength;
        std::size_t recordNameLength;
    };
    std::string _buffer;
    std::vector<Entry> _entries;
};

class SaveWriter {
public:
    explicit SaveWriter(std::shared_ptr<ISaveFileIO> saveFileIO);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // An empty batch, a written one's when there is one (its capacity kept).
    SaveBatch TakeBatch();
    // Queues one save's entries; the storage is flushed after them (also when there are none).
    void Enqueue(SaveBatch batch);
    // Waits until every queued batch is written and flushed.
    void Wait();
    // Wait, then false when a write or a flush failed since the last Drain (each failure was logged).
    bool Drain();

    const std::shared_ptr<ISaveFileIO>& saveFileIO() const noexcept { return _saveFileIO; }

    // What the worker does with a batch, on the calling thread: each entry written (a failure logged, the
    // rest still written), then the storage flushed. False when anything failed.
    static bool WriteBatch(ISaveFileIO& saveFileIO, const SaveBatch& batch);

private:
    static bool WriteBatch(ISaveFileIO& saveFileIO, const SaveBatch& batch, std::string& filename, std::string& text);
    void Run(std::stop_token stop);
    void WaitIdle(std::unique_lock<std::mutex>& lock);

    const std::shared_ptr<ISaveFileIO> _saveFileIO;
    std::mutex _mutex;
    std::condition_variable_any _wake;   // the worker: a batch queued, or stop
    std::condition_variable _idle;       // Drain: the queue is empty and nothing is being written
    std::vector<SaveBatch> _queue;
    std::vector<SaveBatch> _spare;   // written batches, for their capacity
    std::string _filename, _text;    // the worker's, for WriteAllText
    bool _writing = false;
    bool _failed = false;
    Engine::WorkerThread _thread{"save writer"};
};

} // namespace Verrin::Saving
