// Linked into the suites of the sanitized build only. Libraries that the
// engine and OpenGL load at run time keep allocations reachable from their
// own data; unloaded before the leak check, those would be reported as leaks
// of an unknown module, which no suppression can name. Here nothing is
// unloaded, so the leak check sees them as still referenced.
extern "C" int dlclose(void*) { return 0; }
