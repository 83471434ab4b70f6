#pragma once

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

class MpvDevice;

// The application object: one look for every dialog (black background,
// white text), then the control bar run modally; when it ends, so does the
// process.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Runs the control bar; returns the process exit code. `early` is a
    // device made before this object (perhaps already loading the file named
    // on the command line), or none.
    int Run(std::unique_ptr<MpvDevice> early = nullptr);

    // Black background, white text, for every window of the program.
    static void ApplyDialogColours();
    // The Japanese proportional gothic every dialog is set in.
    static QFont DialogFont();

private:
    std::vector<std::string> arguments_; // as given, byte for byte
};
