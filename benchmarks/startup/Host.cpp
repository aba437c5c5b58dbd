#include "QuitAtOnce.h"

#include <tavorin/app/KCoreApplication.h>

int main(int argc, char **argv)
{
    const KCoreApplication app(argc, argv, "qpx", "QPX Office", "11.1.0.1000");
    return quitAtOnce();
}
