#pragma once

#include <QApplication>

#include <string>
#include <vector>

// The application object: one look for every dialog (black background,
// white text), then the control bar run modally; when it ends, so does the
// process.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    // Runs the control bar; returns the process exit code.
    int Run();

    // Black background, white text, for every window of the program.
    static void ApplyDialogColours();
    // The Japanese proportional gothic every dialog is set in.
    static QFont DialogFont();

private:
    std::vector<std::string> arguments_; // as given, byte for byte
};
