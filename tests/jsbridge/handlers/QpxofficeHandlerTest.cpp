#include "CallingPage.h"
#include "CaptureHook.h"

#include <support/ChildProcess.h>
#include <support/OwnDisplay.h>
#include <support/Sandbox.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardPaths>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <pwd.h>
#include <unistd.h>

using namespace tavorin::test;

namespace {

constexpr char kModuleFile[] = "addons/capturehost/capturehost.so";

void usePictureTaker()
{
    const std::filesystem::path module = installationPath(kModuleFile).toStdString();
    std::filesystem::create_directories(module.parent_path());
    std::filesystem::remove(module);
    std::filesystem::create_symlink(buildPath("tests/jsbridge/handlers/picture_taker.so").toStdString(), module);
}

/// Matches the answer to a capture saved in a file of `size` bytes; its groups are the file's name and path.
QRegularExpressionMatch matchSaved(const QString &answer, int size)
{
    const QString pattern = R"re(^\[\{"callstatus":"ok","name":"(QPXScreenshot\d{14}\.PNG)",)re"
                            R"re("path":"([^"]+)","size":"%1"\}\]$)re";
    return QRegularExpression(pattern.arg(size)).match(answer);
}

TEST(QpxofficeHandler, SavesTheCapturedPictureIntoTheFolderThatThePageNames)
{
    // The capture goes through the clipboard, which the tests that share a display would change.
    const OwnDisplay display;
    TestApplication application;
    usePictureTaker();
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    writeFile(scratchPath("picture.png"), "\x89PNG picture");
    const QString folder = scratchPath("shots/new");

    const QString answer = page.answersTo(QString("call('qpxoffice.screenShot', {path: '%1'})").arg(folder));
    const QRegularExpressionMatch match = matchSaved(answer, 12);
    ASSERT_TRUE(match.hasMatch()) << answer.toStdString();
    EXPECT_EQ(match.captured(2), QDir(folder).filePath(match.captured(1)));
    EXPECT_EQ(readFile(match.captured(2)), "\x89PNG picture");

    QFile notes(scratchPath("trigger"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    QMap<QString, QVariant> arguments;
    QDataStream stream(&notes);
    stream >> arguments;
    EXPECT_EQ(arguments.value("from"), "tavorin_webjs");
    EXPECT_EQ(arguments.value("flags").toLongLong(), 0x0E0007FF);
    EXPECT_EQ(arguments.value("qpxWId").toLongLong(), qint64(page.web().getWebView()->window()->winId()));

    // A capture that left no picture on the clipboard still gives the page a file, an empty one. (Another folder: a
    // capture within the same second has the same name.)
    QFile::remove(scratchPath("picture.png"));
    const QString other = scratchPath("shots/empty");
    const QString empty = page.answersTo(QString("call('qpxoffice.screenShot', {path: '%1'})").arg(other));
    const QRegularExpressionMatch emptyMatch = matchSaved(empty, 0);
    ASSERT_TRUE(emptyMatch.hasMatch()) << empty.toStdString();
    EXPECT_EQ(emptyMatch.captured(2), QDir(other).filePath(emptyMatch.captured(1)));
    EXPECT_EQ(QFileInfo(emptyMatch.captured(2)).size(), 0);
    EXPECT_EQ(readFile(match.captured(2)), "\x89PNG picture");
}

TEST(QpxofficeHandler, SavesThePictureThatAnotherClientPutOnTheClipboard)
{
    const QString xclip = QStandardPaths::findExecutable("xclip");
    if (xclip.isEmpty())
        GTEST_SKIP() << "xclip is not installed";
    // The clipboard of a display is shared by the tests that run beside this one.
    const OwnDisplay display;
    TestApplication application;
    usePictureTaker();
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    QFile::remove(scratchPath("picture.png"));
    const QByteArray picture = "\x89PNG\r\n from another client";
    writeFile(scratchPath("other.png"), picture);
    // The capture tool is such a client: it leaves its picture on the system's clipboard.
    std::optional<ChildProcess> owner;
    const CaptureHook hook([&] {
        owner.emplace(
            xclip,
            QStringList{"-quiet", "-selection", "clipboard", "-target", "image/png", "-in", scratchPath("other.png")});
        EXPECT_TRUE(waitFor([] {
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            return data && data->hasFormat("image/png");
        }));
    });

    const QString answer = page.answersTo("call('qpxoffice.screenShot', {})");
    const QRegularExpressionMatch match =
        QRegularExpression(R"re("path":"([^"]+\.PNG)","size":"(\d+)")re").match(answer);
    ASSERT_TRUE(match.hasMatch()) << answer.toStdString();
    EXPECT_EQ(match.captured(2).toInt(), picture.size());
    EXPECT_EQ(readFile(match.captured(1)), picture);
    QFile::remove(match.captured(1));
    // xclip ends with `owner`: taking the clipboard back would end it too, but the X server refuses the selection to a
    // client whose last event is older than xclip's claim, as it often is on a loaded machine.
    ASSERT_TRUE(owner);
}

TEST(QpxofficeHandler, TakesOneScreenshotAtATime)
{
    // The capture goes through the clipboard, which the tests that share a display would change.
    const OwnDisplay display;
    TestApplication application;
    usePictureTaker();
    CallingPage first;
    CallingPage second;
    ASSERT_TRUE(first.open({}));
    ASSERT_TRUE(second.open({}));
    QString secondAnswer;
    const CaptureHook hook([&] { secondAnswer = second.answersTo("call('qpxoffice.screenShot', {})"); });
    writeFile(scratchPath("picture.png"), "picture");
    EXPECT_THAT(first.answersTo("call('qpxoffice.screenShot', {})").toStdString(), testing::HasSubstr(R"("size":"7")"));
    EXPECT_EQ(secondAnswer, "[]");
}

TEST(QpxofficeHandler, SurvivesAWindowThatClosesDuringTheCapture)
{
    // The capture goes through the clipboard, which the tests that share a display would change.
    const OwnDisplay display;
    TestApplication application;
    usePictureTaker();
    writeFile(scratchPath("picture.png"), "picture");
    auto page = std::make_unique<CallingPage>();
    ASSERT_TRUE(page->open({}));
    {
        const CaptureHook hook([&] { page.reset(); });
        page->evaluate("call('qpxoffice.screenShot', {})");
        ASSERT_TRUE(waitFor([&] { return !page; }));
    }
    // The permit is back for the next page.
    CallingPage next;
    ASSERT_TRUE(next.open({}));
    EXPECT_THAT(next.answersTo("call('qpxoffice.screenShot', {})").toStdString(), testing::HasSubstr(R"("size":"7")"));
}

TEST(QpxofficeHandler, AnswersAllEmptyWithoutTheCaptureTool)
{
    TestApplication application;
    std::filesystem::remove(installationPath(kModuleFile).toStdString());
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    EXPECT_EQ(page.answersTo("call('qpxoffice.screenShot', {})"),
              R"([{"callstatus":"ok","name":"","path":"","size":""}])");
}

TEST(QpxofficeHandler, DescribesTheSuiteAndTheMachineToATrustedPageOnly)
{
    TestApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    ASSERT_TRUE(page.evaluate("var info = null; function onInfo(text) { info = JSON.parse(text); }"
                              "external.fromJSAsynCall(JSON.stringify("
                              "{method: 'common.qpxoffice.getAppInfo', params: {}, callback: 'onInfo'})); true")
                    .toBool());
    ASSERT_TRUE(page.waitFor("info"));
    EXPECT_EQ(page.evaluate("info.jsApiVersion"), "1.0.0");
    EXPECT_EQ(page.evaluate("info.appname"), QCoreApplication::applicationName());
    EXPECT_EQ(page.evaluate("info.systemUserName"), QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
    EXPECT_EQ(page.evaluate("info.computerName"), QHostInfo::localHostName());
    EXPECT_TRUE(page.evaluate("/^\\d{4}-\\d\\d-\\d\\d$/.test(info.releaseDate)").toBool());
    EXPECT_TRUE(page.evaluate("['channel', 'version', 'guid', 'hdid', 'uuid', 'testingLevel']"
                              ".every(function (name) { return typeof info[name] == 'string'; })")
                    .toBool());
    EXPECT_EQ(page.answersTo("call('qpxoffice.openApp'); call('qpxoffice.search')"),
              R"([{"callstatus":"not implement"},{"callstatus":"not implement"}])");

    page.root->setSecurityLevel(KxWebViewSecurityLevel{1});
    const QString denied = R"({"callstatus":"error","errormsg":"permission denied."})";
    EXPECT_EQ(page.answersTo("call('qpxoffice.getAppInfo'); call('qpxoffice.openApp'); call('qpxoffice.search')"),
              "[" + denied + "," + denied + "," + denied + "]");
}

} // namespace
