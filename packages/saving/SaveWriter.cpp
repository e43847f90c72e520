/*
 * Hands batches of save records from the main thread to one worker thread that writes them through
 * the file interface. A batch packs names and text into one buffer, with entries holding only an
 * offset and lengths. The main thread takes a batch, fills it and enqueues it; the worker writes
 * it, clears it and may keep it as a spare for reuse. One mutex guards the queue, the spares and
 * the busy and failed flags.
 */
#include "packages/saving/SaveWriter.h"

#include <chrono>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Verrin::Saving {

namespace {

std::string DescribeWriteError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Spare batches kept: one being written while the next is taken is the steady state.
constexpr std::size_t kSpareBatches = 2;

} // namespace

// The caller appends the record's text to the returned buffer before the next Begin; its length is
// not stored. With "a.json" and "Hero" in an empty buffer, begin is 0 and the text starts at 10;
// if 5 bytes follow, the next entry begins at 15, which ends that text.
std::string& SaveBatch::Begin(std::string_view filename, std::string_view recordName) {
    _entries.push_back(Entry{_buffer.size(), filename.size(), recordName.size()});
    _buffer.append(filename);
    _buffer.append(recordName);
    return _buffer;
}

void SaveBatch::DropLast() noexcept {
    if (_entries.empty()) return;
    // Cuts away the names and any text appended since Begin, such as a half-written record.
    _buffer.resize(_entries.back().begin);
    _entries.pop_back();
}

void SaveBatch::Clear() noexcept {
    _buffer.clear();
    _entries.clear();
}

void SaveBatch::Reserve(std::size_t entries, std::size_t bytes) {
    _entries.reserve(entries);
    _buffer.reserve(bytes);
}

std::string_view SaveBatch::filename(std::size_t i) const noexcept {
    return std::string_view(_buffer).substr(_entries[i].begin, _entries[i].filenameLength);
}

std::string_view SaveBatch::recordName(std::size_t i) const noexcept {
    return std::string_view(_buffer).substr(_entries[i].begin + _entries[i].filenameLength, _entries[i].recordNameLength);
}

std::string_view SaveBatch::text(std::size_t i) const noexcept {
    const std::size_t begin = _entries[i].begin + _entries[i].filenameLength + _entries[i].recordNameLength;
    const std::size_t end = i + 1 < _entries.size() ? _entries[i + 1].begin : _buffer.size();
    return std::string_view(_buffer).substr(begin, end - begin);
}

SaveWriter::SaveWriter(std::shared_ptr<ISaveFileIO> saveFileIO) : _saveFileIO(std::move(saveFileIO)) {
    _thread.Start([this](std::stop_token stop) { Run(stop); });
}

SaveWriter::~SaveWriter() {
    Drain();
    _thread.RequestStop();
    _thread.Join();
}

SaveBatch SaveWriter::TakeBatch() {
    WW_ASSERT_MAIN_THREAD("SaveWriter::TakeBatch");
    std::lock_guard lock(_mutex);
    if (_spare.empty()) return {};
    SaveBatch batch = std::move(_spare.back());
    _spare.pop_back();
    return batch;
}

void SaveWriter::Enqueue(SaveBatch batch) {
    WW_ASSERT_MAIN_THREAD("SaveWriter::Enqueue");
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(batch));
    }
    _wake.notify_one();
}

void SaveWriter::Wait() {
    WW_ASSERT_MAIN_THREAD("SaveWriter::Wait");
    std::unique_lock lock(_mutex);
    WaitIdle(lock);
}

bool SaveWriter::Drain() {
    WW_ASSERT_MAIN_THREAD("SaveWriter::Drain");
    std::unique_lock lock(_mutex);
    WaitIdle(lock);
    const bool ok = !_failed && _queue.empty();
    // A failure is reported once; the next Drain starts with a clear flag.
    _failed = false;
    return ok;
}

void SaveWriter::WaitIdle(std::unique_lock<std::mutex>& lock) {
    // A worker that has ended (it never does while batches wait, but a body that threw would have)
    // leaves the rest unwritten, and nothing would wake this wait: it looks again now and then.
    while (!(_queue.empty() && !_writing) && _thread.isRunning()) _idle.wait_for(lock, std::chrono::milliseconds(50));
}

void SaveWriter::Run(std::stop_token stop) {
    std::unique_lock lock(_mutex);
    while (true) {
        // A stop request also ends the wait, but batches still queued are written before the loop
        // breaks.
        _wake.wait(lock, stop, [this] { return !_queue.empty(); });
        if (_queue.empty()) break; // asked to stop with nothing left
        SaveBatch batch = std::move(_queue.front());
        _queue.erase(_queue.begin());
        // Set under the same lock that removed the batch, so WaitIdle cannot take the empty queue
        // for finished work.
        _writing = true;
        // Files are written without the lock, so the main thread can queue more meanwhile.
        lock.unlock();
        const bool ok = WriteBatch(*_saveFileIO, batch, _filename, _text);
        batch.Clear();
        lock.lock();
        _writing = false;
        if (!ok) _failed = true;
        if (_spare.size() < kSpareBatches) _spare.push_back(std::move(batch));
        if (_queue.empty()) _idle.notify_all();
    }
    _idle.notify_all();
}

bool SaveWriter::WriteBatch(ISaveFileIO& saveFileIO, const SaveBatch& batch) {
    std::string filename;
    std::string text;
    return WriteBatch(saveFileIO, batch, filename, text);
}

// One failed record is logged and the rest are still tried. The two strings are the caller's, so
// their capacity can carry over from record to record and batch to batch.
bool SaveWriter::WriteBatch(ISaveFileIO& saveFileIO, const SaveBatch& batch, std::string& filename, std::string& text) {
    bool ok = true;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            filename.assign(batch.filename(i));
            text.assign(batch.text(i));
            saveFileIO.WriteAllText(filename, text);
        } catch (...) {
            ok = false;
            Engine::Log::Error("Could not save " + std::string(batch.recordName(i)) + ": " + DescribeWriteError(std::current_exception()));
        }
    }
    try {
        // Runs even after failed records, so that those already written are flushed.
        saveFileIO.Flush();
    } catch (...) {
        ok = false;
        Engine::Log::Error("Could not flush the saves: " + DescribeWriteError(std::current_exception()));
    }
    return ok;
}

} // namespace Verrin::Saving
