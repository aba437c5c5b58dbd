/*
 * Prints the office folder and the version name, which PackageTest compares with the installation.
 */
#include <tavorin/app/KCoreApplication.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Product.h>

#include <QTextStream>

int main(int argc, char **argv)
{
    KCoreApplication application(argc, argv, "host", "Office", "1.0");
    QTextStream(stdout) << zrt::dirs::office() << '\n' << zrt::product::versionName();
}
