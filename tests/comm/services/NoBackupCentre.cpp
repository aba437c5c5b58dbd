// A module in the place of the backup centre that lacks its entry point.

extern "C" __attribute__((visibility("default"))) int bk_SomethingElse()
{
    return 0;
}
