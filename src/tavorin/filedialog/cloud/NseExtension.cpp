/*
 * Loads the cloud extension's module at run time and makes views through the factory it exports.
 * load() has to succeed before createView() can return a view; the two share only the factory
 * pointer.
 */
#include "NseExtension_p.h"

#include "KNseView.h"
#include "NseViewApi.h"

#include <tavorin/platform/Module.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/log/Log_p.h>

#include <QDir>

namespace tavorin::filedialog::nseextension {
namespace {

constexpr char kModuleName[] = "dravonse.dll";
// Has to match the function name declared in NseViewApi.h: the compiler checks the pointer's type
// against it, but not this string.
constexpr char kFactoryName[] = "CreateNseView";
const QString kLogTag = QStringLiteral("FileDialog");

using Factory = decltype(CreateNseView);

/// The factory of the module loaded; null until it is. For the GUI thread, as the dialog is.
Factory *g_factory = nullptr;

} // namespace

QString modulePath()
{
    return QDir(zrt::dirs::office()).filePath(QLatin1String(kModuleName));
}

bool load()
{
    if (g_factory)
        return true;
    QString error;
    std::optional<platform::Module> module = platform::Module::load(modulePath(), &error);
    if (!module) {
        logInfo(kLogTag, QStringLiteral("No cloud extension: %1").arg(error));
        return false;
    }
    if (!module->resolve(kFactoryName, g_factory)) {
        logWarning(kLogTag, QStringLiteral("The cloud extension %1 has no %2").arg(modulePath(), kFactoryName));
        module->unload();
        return false;
    }
    // The factory pointer leads into the module's code, so the module must stay loaded after this
    // function returns.
    return true;
}

KNseView *createView(QWidget *parent)
{
    return g_factory ? g_factory(parent) : nullptr;
}

} // namespace tavorin::filedialog::nseextension
