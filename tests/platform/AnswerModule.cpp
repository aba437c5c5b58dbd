// Exports answer under its unmangled name, which ModuleTest resolves by string.
extern "C" [[gnu::visibility("default")]] int answer()
{
    return 42;
}
