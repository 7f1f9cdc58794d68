// Fontconfig keeps its configuration behind offsets rather than pointers, which the leak checker cannot follow. The
// system's message bus library, which a real window's video driver loads, keeps its buffers until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
