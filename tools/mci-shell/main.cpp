// Sends each line of standard input to the media device (reply capacity 256)
// and prints each reply on its own line, an empty line for an empty reply.
//   printf 'open "clip.mpg" type mpegvideo alias movie\nstatus movie length\n' | mci-shell
#include "platform/mpv_device.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <clocale>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv refuses any other
    MpvDevice device;

    // Lines are read on a thread of their own so that the event loop, which
    // takes mpv's events and frames, keeps running while stdin is quiet.
    // Every line is handed to the GUI thread in order, and the end of input
    // after the last of them.
    std::thread reader([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            QMetaObject::invokeMethod(&device, [&device, line] {
                std::cout << device.send(line, 256) << '\n' << std::flush;
            }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    const int status = app.exec();
    reader.join();
    return status;
}
