// The host module, "cxwebview": the entries that the library calls. It links no part of QtWebEngine itself, so that
// it can prepare what the engine needs before the engine's libraries are loaded.

#include "CefEngine.h"

#include <tavorin/webview/cef/IKxWebView.h>

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <cstring>

#include <dlfcn.h>

QT_BEGIN_NAMESPACE
// Qt's own hook, which QtWebEngine uses as well. The application is made before this module is loaded, too late for
// Qt::AA_ShareOpenGLContexts; the shared context must then exist before QtWebEngine is loaded.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

constexpr char kTag[] = "cxwebview";
constexpr char kEnginePlugin[] = "cef";
constexpr char kEngineFile[] = "libcef.so";
constexpr char kPageClientFile[] = "cxbrowserclient.so";
constexpr char kChromiumFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr char kSoftwareCompositing[] = "--disable-gpu-compositing";
/// Mesa's software rasterisers, which Chromium's GPU blocklist lets composite in software only.
constexpr const char *kSoftwareRenderers[] = {"llvmpipe", "softpipe"};

struct Host
{
    CefHostCallbacks callbacks{};
    bool initialised = false;
    cxkit::CefEngine *engine = nullptr;
    cxkit::CreateCefViewEntry *createView = nullptr;
};

Host &host()
{
    static Host state;
    return state;
}

void warn(const QString &message)
{
    if (host().callbacks.writeWarning)
        host().callbacks.writeWarning(QString::fromLatin1(kTag).toStdWString(), message.toStdWString());
}

QString ownFolder()
{
    Dl_info info{};
    dladdr(reinterpret_cast<const void *>(&ownFolder), &info);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

/// On a software rasteriser, has Chromium composite in software from the start. It would switch to that anyway once
/// its blocklist had seen the driver, and the renderers that had asked for a GPU context meanwhile would lose it and
/// log an error while they fell back.
void compositeInSoftwareOnSoftwareOpenGl(QOpenGLContext *context)
{
    QOffscreenSurface surface;
    surface.setFormat(context->format());
    surface.create();
    if (!context->makeCurrent(&surface))
        return;
    const auto *renderer = reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER));
    const bool isSoftware = renderer
        && std::any_of(std::begin(kSoftwareRenderers), std::end(kSoftwareRenderers),
                       [renderer](const char *name) { return std::strstr(renderer, name); });
    context->doneCurrent();
    const QByteArray flags = qgetenv(kChromiumFlags);
    if (isSoftware && !flags.contains(kSoftwareCompositing))
        qputenv(kChromiumFlags, (flags + ' ' + kSoftwareCompositing).trimmed());
}

void prepareSharedOpenGl()
{
    if (QOpenGLContext::globalShareContext())
        return;
    // Lives as long as the process: every view's context shares with it.
    auto *context = new QOpenGLContext;
    if (context->create())
        compositeInSoftwareOnSoftwareOpenGl(context);
    else
        warn(QStringLiteral("No OpenGL context: pages will not be drawn"));
    qt_gl_set_global_share_context(context);
}

/// A module that stays loaded, or null with a warning.
QFunctionPointer resolveFrom(const QString &path, const char *entry)
{
    QLibrary library(path);
    library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    if (!library.load()) {
        warn(QStringLiteral("Cannot load %1: %2").arg(path, library.errorString()));
        return nullptr;
    }
    QFunctionPointer function = library.resolve(entry);
    if (!function)
        warn(QStringLiteral("%1 lacks %2").arg(path, QLatin1String(entry)));
    return function;
}

void initialise()
{
    Host &state = host();
    if (state.initialised)
        return;
    state.initialised = true;
    prepareSharedOpenGl();

    const QString engineFolder = state.callbacks.pluginPath ? state.callbacks.pluginPath(kEnginePlugin) : QString();
    const QString enginePath =
        QDir(engineFolder.isEmpty() ? ownFolder() + QStringLiteral("/../") + kEnginePlugin : engineFolder)
            .absoluteFilePath(QLatin1String(kEngineFile));
    if (auto *entry = reinterpret_cast<cxkit::CefEngineEntry *>(resolveFrom(enginePath, "cefEngine")))
        state.engine = entry();
    const QString clientPath = QDir(ownFolder()).absoluteFilePath(QLatin1String(kPageClientFile));
    state.createView = reinterpret_cast<cxkit::CreateCefViewEntry *>(resolveFrom(clientPath, "createCefView"));
}

} // namespace

extern "C" Q_DECL_EXPORT void InitCEFHostCallBack(const CefHostCallbacks *callbacks)
{
    if (callbacks)
        host().callbacks = *callbacks;
}

extern "C" Q_DECL_EXPORT void InitCEFProcess(int)
{
    initialise();
}

extern "C" Q_DECL_EXPORT IKxWebView *CreateCEFWebView(QWidget *parent, KxAbstractWebViewContainer *container,
                                                      Qt::WindowFlags flags)
{
    initialise();
    const Host &state = host();
    if (!state.engine || !state.createView)
        return nullptr;
    return state.createView(state.engine, &state.callbacks, parent, container, flags);
}
