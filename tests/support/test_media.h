#pragma once

// The folder of the media made by make-media.sh, as ctest passes it; empty
// when a suite is run by hand without it.
#include <cstdlib>
#include <string>

inline std::string TestMedia()
{
    const char* folder = std::getenv("QUENBY_TEST_MEDIA");
    return folder ? folder : "";
}
