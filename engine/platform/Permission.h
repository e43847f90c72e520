#pragma once
// The operating system's run-time permissions (the microphone and the like) as a stand-in. Whether a
// permission is granted is scripted (nothing is, unless set); a request is answered by the system
// later, never inside the call: a scripted number of frames after it was made (1 unless set: at the
// start of the next frame), with the scripted answer (granted unless set). A granted answer grants the
// permission. Once a permission was denied with "don't ask again", the system answers every later
// request for it so, whatever the script says, until the permission is granted (in the system's
// settings: SetAuthorized) or the stand-in is reset. Each request's callbacks hear its answer once; a
// callback that throws is logged.
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/base/Delegate.h"

namespace Engine {

enum class PermissionAnswer { Granted = 0, Denied = 1, DeniedAndDontAskAgain = 2 };

struct PermissionCallbacks {
    Delegate<void(const std::string& permissionName)> PermissionGranted;
    Delegate<void(const std::string& permissionName)> PermissionDenied;
    Delegate<void(const std::string& permissionName)> PermissionDeniedAndDontAskAgain;
};

class Permission {
public:
    static constexpr const char* Microphone = "android.permission.RECORD_AUDIO";

    static bool HasUserAuthorizedPermission(const std::string& permission);
    // An empty name throws ArgumentException.
    static void RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks = {});

    // Script the system: what is granted, and how (and how many frames later) requests are answered;
    // the answer applies to the requests still waiting too. Negative frames throw
    // ArgumentOutOfRangeException.
    static void SetAuthorized(const std::string& permission, bool authorized);
    static void SetRequestAnswer(PermissionAnswer answer, int frames = 1);
    // Requests made since the start or the last reset, and those not answered yet.
    static int32_t requestCount();
    static int32_t pendingRequestCount();
    // Whether requests for the permission are refused without asking.
    static bool isNeverAsked(const std::string& permission);

    static void Reset();
};

} // namespace Engine
