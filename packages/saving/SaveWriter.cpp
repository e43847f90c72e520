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

} // namespace

SaveWriter::SaveWriter(std::shared_ptr<ISaveFileIO> saveFileIO) : _saveFileIO(std::move(saveFileIO)) {
    _thread.Start([this](std::stop_token stop) { Run(stop); });
}

SaveWriter::~SaveWriter() {
    Drain();
    _thread.RequestStop();
    _thread.Join();
}

void SaveWriter::Enqueue(std::vector<Entry> batch) {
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
        _wake.wait(lock, stop, [this] { return !_queue.empty(); });
        if (_queue.empty()) break; // asked to stop with nothing left
        std::vector<Entry> batch = std::move(_queue.front());
        _queue.pop_front();
        _writing = true;
        lock.unlock();
        const bool ok = WriteBatch(*_saveFileIO, batch);
        lock.lock();
        _writing = false;
        if (!ok) _failed = true;
        if (_queue.empty()) _idle.notify_all();
    }
    _idle.notify_all();
}

bool SaveWriter::WriteBatch(ISaveFileIO& saveFileIO, const std::vector<Entry>& batch) {
    bool ok = true;
    for (const Entry& entry : batch) {
        try {
            saveFileIO.WriteAllText(entry.filename, entry.text);
        } catch (...) {
            ok = false;
            Engine::Log::Error("Could not save " + entry.recordName + ": " + DescribeWriteError(std::current_exception()));
        }
    }
    try {
        saveFileIO.Flush();
    } catch (...) {
        ok = false;
        Engine::Log::Error("Could not flush the saves: " + DescribeWriteError(std::current_exception()));
    }
    return ok;
}

} // namespace Verrin::Saving
