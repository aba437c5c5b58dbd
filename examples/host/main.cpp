// A small host: the application object, the user's language, a shipped skin and the suite's open dialog.
#include <tavorin/app/KCoreApplication.h>
#include <tavorin/filedialog/frame/IFileDialogHostEx.h>
#include <tavorin/filedialog/frame/KtvInputBox.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/log/KxLoggerLite.h>
#include <tavorin/skin/KLiteSkin.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The skins lie in the program folder, one folder each, and one of them stands in for a name that is not found.
class HostSkin : public KLiteSkin
{
public:
    HostSkin()
    {
        setOfficeInfo({.productKey = "qpx", .uiName = "qpx", .officePath = zrt::dirs::office()});
        addSearchPath(zrt::dirs::office() + "/skins");
        KLiteSkinInfo light;
        if (tryBuildSkin("daylight", zrt::dirs::office() + "/skins/daylight", light))
            setDefaultBaseSkinInfo(light);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The shipped skins have a theme for "qpx" (skins/<skin>/qpx.kuip); a host of another name ships its own.
    KCoreApplication application(argc, argv, "qpx", "Office", "1.0");
    // The library's own dialogs are written in source ids, which the translations turn into the user's language.
    application.setupTranslators({});

    HostSkin skin;
    const bool skinned = skin.switchSkin("daylight", false);

    // Scrambled, in the user's private temporary folder; tools/read_log.py prints them. A host outside the program
    // folder writes records only once the registry value InstallRoot names the installation (docs/deployment.md).
    const QString logFolder = QString::fromStdString((tavorin::platform::folders::privateTemp() / "klog").native());
    KxLoggerLite::writeWarning(L"host", L"The host has started");
    QTextStream(stdout) << "skin " << (skinned ? skin.getSkinInfo().name : "none") << "\nlog " << logFolder << '\n';

    QWidget window;
    auto *answer = new QLabel(QObject::tr("No file chosen yet."));
    auto *open = new QPushButton(QObject::tr("Open..."));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(answer);
    layout->addWidget(open);

    // The neutral answers of the host's interface suit a host without cloud documents.
    struct : IFileDialogHostEx
    {
    } host;
    QObject::connect(open, &QPushButton::clicked, &window, [&] {
        QMap<QString, QString> in{{"Title", QObject::tr("Open")},
                                  {"Filter", QObject::tr("All Files (*.*)") + "|*.*"},
                                  {"InitialDir", QDir::homePath()},
                                  {"AppName", "qpx"}};
        QMap<QString, QString> out;
        KtvInputBox box;
        box.init(&host, nullptr, &in, &out);
        const QStringList paths = box.showModal(&window, KtvInputBox::OpenMode);
        answer->setText(paths.isEmpty() ? QObject::tr("No file chosen.") : paths.join('\n'));
    });
    window.show();

    // For a check that the host starts: "--quit" ends it once its window is shown.
    if (application.arguments().contains("--quit"))
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
