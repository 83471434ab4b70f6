#pragma once

#include <cstdio>

// "--help" and "--version" as the only argument: the usage or the version
// is printed to out and the process ends. A file or folder of that name in
// the current folder is played instead, like any other argument. Returns
// the exit code when the arguments were such a request, else -1.
int AnswerInfoRequest(int argc, char** argv, std::FILE* out);
