// A user-service SDK that lacks uss_error_string(). It notes its calls in a file of the working directory.

#include <tavorin/diag/usage/UserServiceApi.h>

#include <fstream>

namespace {

void note(const char *call)
{
    std::ofstream("calls", std::ios::app) << call << ' ';
}

} // namespace

void uss_init()
{
    note("init");
}

void uss_uninit()
{
    note("uninit");
}

UssHandle uss_create_handle()
{
    note("create");
    return nullptr;
}

void uss_detroy_handle(UssHandle)
{
    note("destroy");
}

void uss_add_value(UssHandle, const ushort *, const ushort *)
{
    note("add");
}

void uss_post_info(UssHandle)
{
    note("post");
}

quint64 uss_last_error()
{
    return 0;
}
