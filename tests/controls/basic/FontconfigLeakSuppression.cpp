// The button's caption opens a system face for its default font, and the system's fontconfig
// loses a block while it parses its configuration files; the leak is the library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
