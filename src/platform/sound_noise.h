#pragma once

// On a machine without sound the sound libraries under the engine (ALSA,
// PipeWire) print their complaints straight to standard error at every
// start, though the picture plays on. Once called, before the engine makes
// its sound output, they print nothing unless quenby.engine debug output is
// on (QT_LOGGING_RULES="quenby.engine.debug=true"); ALSA's messages then go
// through that category. A PIPEWIRE_DEBUG the user set is left as it is.
void QuietSoundLibraries();
