// Compiles the test executables' shared precompiled header; nothing else.
