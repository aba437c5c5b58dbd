#include <support/Sandbox.h>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    return tavorin::test::runInSandbox(argv, [&] {
        testing::InitGoogleMock(&argc, argv);
        return RUN_ALL_TESTS();
    });
}
