#include "platform/display_loss.h"

#include "platform/log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
// Who handles the loss: nobody yet, handed to the bar's thread (whose
// finder waits), the bar's thread saving, the finding thread saving.
enum Phase : int { kNone, kHanded, kGuiSaving, kFinderSaving };
std::atomic<int> g_phase{kNone};
std::atomic<bool> g_watching{false};
// Set on the bar's thread before the loss can be found; read by the thread
// that finds it.
std::function<void()> g_saveAll;
QtMessageHandler g_previousHandler = nullptr;

// How long a thread that found the loss waits for the bar's thread to take
// it before saving by itself: the bar's thread may be held by the engine.
constexpr auto kHandOverWait = std::chrono::seconds(3);

bool OnGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

[[noreturn]] void WaitForTheEnd()
{
    for (;;)
        ::pause();
}

[[noreturn]] void SaveAndEnd(const char* reason)
{
    qCWarning(lcPlayer,
              "the connection to the display was lost (%s): saving the play list, "
              "settings and index points, then quitting",
              reason);
    if (g_saveAll)
        g_saveAll();
    qCWarning(lcPlayer, "saved; the player ends as the display did");
    std::fflush(stderr);
    ::_exit(1);
}

int OnXlibIoError(Display* display)
{
    (void)display;
    OnDisplayLost("Xlib found the X server gone");
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_previousHandler)
        g_previousHandler(type, context, text);
    // Qt's own words just before it calls exit() on the bar's thread.
    if (g_watching.load() && text.contains(QLatin1String("X11 connection broke")))
        OnDisplayLost("Qt found the X connection broken");
}

void OnExit()
{
    if (g_watching.load())
        OnDisplayLost("exit() was called");
}
} // namespace

void WatchDisplayLoss()
{
    if (g_watching.exchange(true))
        return;
    // The categories are made now: they must still be there when an exit()
    // comes.
    lcPlayer();
    lcFiles();
    lcList();
    XSetIOErrorHandler(OnXlibIoError);
    g_previousHandler = qInstallMessageHandler(OnQtMessage);
    std::atexit(OnExit);
}

void SetDisplayLossSave(std::function<void()> saveAll) { g_saveAll = std::move(saveAll); }

void ForgetDisplayLoss() { g_watching.store(false); }

void OnDisplayLost(const char* reason)
{
    if (OnGuiThread()) {
        int phase = g_phase.load();
        while (phase == kNone || phase == kHanded) {
            if (g_phase.compare_exchange_weak(phase, kGuiSaving))
                SaveAndEnd(reason);
        }
        WaitForTheEnd(); // another thread saves and ends the process
    }
    int none = kNone;
    if (!g_phase.compare_exchange_strong(none, kHanded))
        WaitForTheEnd();
    if (QCoreApplication* app = QCoreApplication::instance()) {
        const std::string why = reason;
        QMetaObject::invokeMethod(
            app, [why] { OnDisplayLost(why.c_str()); }, Qt::QueuedConnection);
    }
    const auto until = std::chrono::steady_clock::now() + kHandOverWait;
    while (std::chrono::steady_clock::now() < until && g_phase.load() == kHanded)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int handed = kHanded;
    if (g_phase.compare_exchange_strong(handed, kFinderSaving))
        SaveAndEnd(reason);
    WaitForTheEnd(); // the bar's thread took it
}
