#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/app/KLiteVersionHelper.h>
#include <tavorin/app/KLiteVersionHelper_p.h>
#include <tavorin/liteui/dialogs/UpdateFullPacketMsgBox.h>
#include <tavorin/platform/NamedLock.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>

using namespace tavorin::test;
using namespace tavorin::KLiteVersionHelper;

namespace {

constexpr char kRestartText[] = "This feature has been installed, but has not been enabled.\n"
                                "Save the data and restart the QPX software to enable this feature.";
constexpr char kWaitText[] = "The feature you want to use is being downloaded and installed, please be patient and "
                             "wait for the installation to complete.";

void recordVersion(const QVariant &version)
{
    if (version.isValid())
        KCommonSettings().setValue("Version", version);
    else
        KCommonSettings().remove("Version");
}

/// Shows the box, closes it as soon as it is up, and answers what it said; `owner` gets its native owner's id.
QString showAndClose(bool startUpdater, WId ownerWindow = 0, WId *owner = nullptr)
{
    QString text;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<UpdateFullPacketMsgBox *>(QApplication::activeModalWidget())) {
            text = box->findChild<QLabel *>()->text();
            const QWindow *parent = box->windowHandle()->transientParent();
            if (owner && parent)
                *owner = parent->winId();
            box->reject();
        }
    });
    closer.start();
    if (ownerWindow)
        showNeedUpateFullPackMsgBox(ownerWindow, startUpdater);
    else
        showNeedUpateFullPackMsgBox(static_cast<QWidget *>(nullptr), startUpdater);
    return text;
}

TEST(KLiteVersionHelper, AsksForARestartOnlyWhenAnotherVersionIsInstalledAndNoSetupRuns)
{
    const TestApplication application;
    const QString running = zrt::info::version();
    for (const auto &[recorded, installed] :
         {std::pair(QVariant(), false), std::pair(QVariant(running), false), std::pair(QVariant("99.0.0.1"), true)}) {
        recordVersion(recorded);
        EXPECT_EQ(isInstalledButNotEnabled(), installed) << recorded.toString();
    }
    for (const QString &name : QStringList{"Global\\qpxsetup_C42D7A0A-2868-45FF-92EE-9B7AE7124588",
                                           "Global\\qpxpatch_C42D7A0A-2868-45FF-92EE-9B7AE7124588",
                                           "Global\\qpx_diff_patch_C42D7A0A-2868-45FF-92EE-9B7AE7124588"}) {
        const auto held = tavorin::platform::NamedLock::tryAcquire(name);
        ASSERT_TRUE(held);
        EXPECT_FALSE(isInstalledButNotEnabled()) << name;
    }
    EXPECT_TRUE(isInstalledButNotEnabled());
}

TEST(KLiteVersionHelper, StartsTheUpdaterAfterTheBoxWhenThePackageIsOnItsWay)
{
    const TestApplication application;
    const QString marker = scratchPath("updater ran");
    const QString updater =
        writeFile(zrt::dirs::qtoolex() + "/qpxupdate",
                  "#!/bin/sh\nprintf '%s' \"$*\" > \"$0.part\" && mv \"$0.part\" '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::ExeOwner);

    recordVersion("99.0.0.1");
    EXPECT_EQ(showAndClose(true), kRestartText);
    recordVersion({});
    EXPECT_EQ(showAndClose(false), kWaitText);
    EXPECT_EQ(showAndClose(true), kWaitText);

    // Over a window of another program, as far as the box can tell.
    QWidget other;
    WId owner = 0;
    EXPECT_EQ(showAndClose(false, other.winId(), &owner), kWaitText);
    EXPECT_EQ(owner, other.winId());

    // Only the third box started it.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(marker); }));
    const QRegularExpression arguments(R"(^/from=manual /guid:\{[0-9a-f-]{36}\}$)");
    EXPECT_TRUE(arguments.match(QString::fromUtf8(readFile(marker))).hasMatch()) << readFile(marker).constData();
}

} // namespace
