#include "platform/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {
// The address the bus library takes for "no bus": it has no transport by
// that name, so each connection fails at once, and nothing is started.
constexpr const char* kNoBus = "disabled:";
} // namespace

bool SessionBusThere()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return std::string(address) != kNoBus;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || *runtime != '/')
        return false;
    struct stat status {};
    const std::string socket = std::string(runtime) + "/bus";
    return ::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

void KeepSessionBusFromStarting()
{
    if (!SessionBusThere())
        setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}
