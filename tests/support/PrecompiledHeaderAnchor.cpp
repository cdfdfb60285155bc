// The program the test programs' shared precompiled header is built beside: it is compiled like
// a test program (same options, same definitions) and does nothing.
int main() { return 0; }
