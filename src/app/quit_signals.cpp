#include "app/quit_signals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
// Milliseconds on the monotonic clock when the first signal came; 0 before.
std::atomic<long long> g_firstSignal{0};
static_assert(std::atomic<long long>::is_always_lock_free, "used in a signal handler");

long long MonotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now); // safe in a signal handler
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

void OnSignal(int number)
{
    const int saved = errno;
    const long long now = MonotonicMs() + 1; // never 0
    long long first = 0;
    if (!g_firstSignal.compare_exchange_strong(first, now)) {
        // Signals sent in a burst (a process group, a double Ctrl+C) must
        // not cut short the quit they asked for: only one that has not
        // finished after kQuitGraceSeconds is ended at once.
        if (now - first >= kQuitGraceSeconds * 1000LL) {
            std::signal(number, SIG_DFL);
            std::raise(number);
        }
        errno = saved;
        return;
    }
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}
} // namespace

void WatchQuitSignals(QObject* owner, const std::function<void()>& onQuit)
{
    if (g_pipe[0] < 0 && socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [onQuit] {
        char byte;
        [[maybe_unused]] ssize_t n = read(g_pipe[0], &byte, 1);
        onQuit();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(number, &action, nullptr);
}
