// Fontconfig keeps its configuration behind offsets rather than pointers, which the leak checker cannot follow. The
// system's message bus library, which a real window's video driver loads, keeps its buffers until the process ends,
// and the software graphics driver loses some of what it compiles for a skinned mesh with a discarding shader.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libdbus\nleak:swrast_dri\nleak:libLLVM\n";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
