// Sends each line of standard input to the media device (reply capacity 256)
// and prints each reply on its own line, an empty line for an empty reply.
// A command that fails prints its empty reply line too, and the device's
// reason on standard error.
//   printf 'open "clip.mpg" type mpegvideo alias movie\nstatus movie length\n' | mci-shell
//
// With --window WxH it also shows a picture window of that size (this needs a
// display) and replaces "$WINDOW" in each line with the window's handle:
//   (printf 'open "clip.mpg" type mpegvideo alias movie\nwindow movie handle $WINDOW\nplay
//   movie\n';
//    sleep 3) | mci-shell --window 320x240
#include "platform/mpv_device.h"
#include "platform/picture_window.h"

#include <QApplication>
#include <QMetaObject>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace {
// The size given with --window, or an empty size when there is none.
QSize RequestedWindow(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        int w = 0, h = 0;
        if (std::strcmp(argv[i], "--window") == 0 && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2
            && w > 0 && h > 0)
            return QSize(w, h);
    }
    return QSize();
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
} // namespace

int main(int argc, char** argv)
{
    const QSize windowSize = RequestedWindow(argc, argv);
    // The media device's OpenGL frames are drawn by the window's context.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Without a window no display is needed.
    std::unique_ptr<QCoreApplication> app(windowSize.isEmpty() ? new QCoreApplication(argc, argv)
                                                               : new QApplication(argc, argv));
    MpvDevice device;

    std::unique_ptr<PictureWindow> window;
    std::string handle;
    if (!windowSize.isEmpty()) {
        window = std::make_unique<PictureWindow>();
        window->setWindowTitle(QStringLiteral("mci-shell"));
        window->resize(windowSize);
        window->show();
        handle = std::to_string(window->Handle());
    }

    // Lines are read on a thread of their own so that the event loop, which
    // takes mpv's events and frames, keeps running while stdin is quiet.
    // Every line is handed to the GUI thread in order, and the end of input
    // after the last of them.
    std::thread reader([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!handle.empty())
                ReplaceAll(line, "$WINDOW", handle);
            QMetaObject::invokeMethod(
                &device,
                [&device, line] {
                    std::cout << device.send(line, 256) << '\n' << std::flush;
                    // An empty reply may be a failure: why goes to standard error.
                    if (!device.LastError().empty())
                        std::cerr << "mci-shell: " << device.LastError() << '\n' << std::flush;
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(app.get(), &QCoreApplication::quit, Qt::QueuedConnection);
    });
    const int status = app->exec();
    reader.join();
    window.reset(); // before the device, which draws into it
    return status;
}
