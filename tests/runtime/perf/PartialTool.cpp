// A replacement tool that cannot be told to stop, and lacks nearly every other entry point.

extern "C" [[gnu::visibility("default")]] long long PerfToolGetBeginPerfCount()
{
    return 42;
}
