// The host of the README, which also says when its event loop runs: the tests look at it once it has started.

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/runtime/config/Product.h>

#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    KCoreApplication application(argc, argv, "viewer", "Office", "1.0");
    QLabel window(zrt::product::versionName());
    window.show();
    QTimer::singleShot(0, [] {
        std::puts("started");
        std::fflush(stdout);
    });
    return application.exec();
}
