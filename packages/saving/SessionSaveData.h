#pragma once
// State kept for one run only: made by the container like a save record (SessionSaveDataInstaller), never
// read or written, and put back to its defaults by the progress reset.
namespace Verrin::Saving {

class SessionSaveData {
public:
    virtual ~SessionSaveData() = default;

    void ResetSessionData() { Reset(); }

protected:
    SessionSaveData() = default;
    SessionSaveData(const SessionSaveData&) = default;
    SessionSaveData& operator=(const SessionSaveData&) = default;

    virtual void Reset() = 0;
};

} // namespace Verrin::Saving
