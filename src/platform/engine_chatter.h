#pragma once

#include <QString>

#include <string_view>

// What the engine logs that is no news to the user, kept to debug output:
// the audio output's complaints on a machine without sound, the X11
// output's warnings about itself (chosen on purpose; no shared memory on a
// remote display; its errors still count), hardware decoding that fails
// (the file plays on in software), and what the engine says about ordinary
// files as it plays them: a Matroska index it reads its own way, an MPEG
// stream without frame times (it counts them itself), the sound running dry
// where there is no sound device. prefix is the engine's module, warning
// whether the message is a warning rather than an error, text the message.
bool IsEngineChatter(std::string_view prefix, bool warning, const QString& text);
