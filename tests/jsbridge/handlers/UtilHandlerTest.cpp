#include "CallingPage.h"

#include <support/FakeOpener.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KClientSvrProxy.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/jsbridge/handlers/KxJSApiUtilHandler.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/webview/widgets/KxUtilWebWidget.h>

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QFileDialog>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tavorin::test;

namespace {

/// Does `act` to the first modal dialog of type `Dialog` that opens, from within its event loop.
template<typename Dialog>
class DialogAnswer
{
public:
    explicit DialogAnswer(std::function<void(Dialog &)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
                m_poll.stop();
                m_act(*dialog);
            }
        });
        m_poll.start(0);
    }

private:
    std::function<void(Dialog &)> m_act;
    QTimer m_poll;
};

/// QFileDialog::accept() checks the choice, but is protected.
void accept(QDialog &dialog)
{
    dialog.accept();
}

struct Factory final : KxUtilWebWidgetFactoryBase
{
    KxUtilWebWidget *createWidget(QWidget *parent) override
    {
        made = new KxUtilWebWidget(parent);
        return made;
    }

    QPointer<KxUtilWebWidget> made;
};

class UtilHandler : public testing::Test
{
protected:
    void SetUp() override
    {
        page = std::make_unique<CallingPage>();
        ASSERT_TRUE(page->open({}));
    }

    /// The answer of the one call that `script` makes, which may run a dialog, as JSON.
    QString answerTo(const QString &script)
    {
        page->evaluate(script);
        EXPECT_TRUE(page->waitFor("answers.length == 1"));
        return page->evaluate("JSON.stringify(answers.splice(0)[0])").toString();
    }

    [[nodiscard]] KxJSApiUtilHandler *handler() const
    {
        return qobject_cast<KxJSApiUtilHandler *>(page->root->findHandler("common.util.").second);
    }

    TestApplication application;
    std::unique_ptr<CallingPage> page;
};

TEST_F(UtilHandler, OpenUrlHandsTheAddressToTheOpenerAsOneArgument)
{
    FakeOpener opener;
    const QString program = writeFile(scratchPath("tool"), "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    const QString refused[] = {"", "-x", "--help", program, "file://" + program};
    for (const QString &url : refused)
        page->answersTo("call('util.openUrl', {url: " + scriptLiteral(url) + "})");
    page->answersTo(R"(call('util.openUrl', {url: "https://example.test/a b?q=1;x'y"}))");
    EXPECT_EQ(opener.calls(), (QList<QStringList>{{"https://example.test/a b?q=1;x'y"}}));
}

struct ServicesApplication : TestApplication
{
    struct Cloud : KCloudSvrProxy
    {
        void openAutoLoginUrl(const QString &url) override { urls << url; }
        QStringList urls;
    };
    struct Client : KClientSvrProxy
    {
        void addBrowserPage(QWidget *webView, const QString &url) override { pages.append({webView, url}); }
        QList<QPair<QWidget *, QString>> pages;
    };

    KCloudSvrProxy *cloudService() override { return &cloud; }
    KClientSvrProxy *clientService() override { return &client; }

    Cloud cloud;
    Client client;
};

TEST(UtilHandlerServices, LinksForTheSuiteGoToTheHostsServices)
{
    ServicesApplication application;
    CallingPage page;
    ASSERT_TRUE(page.open({}));
    page.answersTo("call('util.openDravoUrl', {url: 'https://cloud.test/doc?id=1'});"
                   "call('util.innerOpenUrl', {url: 'https://example.test/'});"
                   "call('util.innerOpenDravoUrl', {url: 'https://cloud.test/other'})");
    EXPECT_EQ(application.cloud.urls, QStringList{"https://cloud.test/doc?id=1"});
    EXPECT_EQ(application.client.pages,
              (QList<QPair<QWidget *, QString>>{{page.web().getWebView(), "https://example.test/"}}));
}

TEST_F(UtilHandler, SelectFileAnswersTheChosenFilesOrOneMissingEntry)
{
    writeFile(scratchPath("big.txt"), QByteArray(1536, 'x'));
    writeFile(scratchPath("empty"), {});
    {
        const DialogAnswer<QFileDialog> choose([](QFileDialog &dialog) {
            EXPECT_EQ(dialog.nameFilters(), (QStringList{"Text (*.txt)", "All (*)"}));
            EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
            EXPECT_EQ(dialog.selectedNameFilter(), "All (*)");
            EXPECT_EQ(dialog.windowTitle(), "Pick");
            dialog.findChild<QLineEdit *>("fileNameEdit")->setText(R"("big.txt" "empty")");
            accept(dialog);
        });
        EXPECT_EQ(answerTo("call('util.selectFile', {multiple: true, caption: 'Pick', defaultPath: "
                           + scriptLiteral(scratchPath())
                           + ", filter: ['Text (*.txt)', 'All (*)'], selectedFilter: 'All (*)'})"),
                  QString(R"({"callstatus":"ok","result":{"fileList":[)"
                          R"({"exists":true,"name":"big.txt","path":"%1/big.txt","size":"1","suffix":"txt"},)"
                          R"({"exists":true,"name":"empty","path":"%1/empty","size":"0","suffix":""}]}})")
                      .arg(scratchPath()));
    }
    {
        // A relative default path lies on the desktop; %TEMP% is the user's private temporary folder.
        const DialogAnswer<QFileDialog> cancel([](QFileDialog &dialog) {
            EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
            EXPECT_EQ(dialog.directory().absolutePath(),
                      tavorin::platform::fromPath(tavorin::platform::folders::privateTemp()));
            dialog.reject();
        });
        EXPECT_EQ(answerTo("call('util.selectFile', {defaultPath: '%TEMP%'})"),
                  R"({"callstatus":"ok","result":{"fileList":[{"exists":false}]}})");
    }
    const DialogAnswer<QFileDialog> cancel([](QFileDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(answerTo("call('util.selectFile', {multiple: true})"), R"({"callstatus":"ok","result":{"fileList":[]}})");
}

TEST_F(UtilHandler, SelectPathAndSaveAsAnswerThePathOrNothing)
{
    QDir().mkpath(scratchPath("folder"));
    {
        const DialogAnswer<QFileDialog> choose([](QFileDialog &dialog) {
            EXPECT_TRUE(dialog.testOption(QFileDialog::ShowDirsOnly));
            dialog.selectFile(scratchPath("folder"));
            accept(dialog);
        });
        EXPECT_EQ(answerTo("call('util.selectPath', {defaultPath: " + scriptLiteral(scratchPath()) + "})"),
                  R"({"callstatus":"ok","result":{"path":")" + scratchPath("folder") + R"("}})");
    }
    {
        const DialogAnswer<QFileDialog> save([](QFileDialog &dialog) {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            accept(dialog);
        });
        EXPECT_EQ(answerTo("call('util.saveAs', {defaultPath: " + scriptLiteral(scratchPath("new.txt")) + "})"),
                  R"({"callstatus":"ok","result":{"path":")" + scratchPath("new.txt") + R"("}})");
    }
    const DialogAnswer<QFileDialog> cancel([](QFileDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(answerTo("call('util.saveAs', {caption: 'x'})"), R"({"callstatus":"ok","result":{"path":""}})");
}

TEST_F(UtilHandler, PickColorStartsFromTheGivenColourAndAnswersItInTheSameForm)
{
    const struct
    {
        const char *params;
        QColor initial;
        const char *answer;
    } cases[] = {
        {"{initColor: 'rgba(255, 0, 0, 0.5)'}", QColor(255, 0, 0, 128), R"x({"color":"rgba(255, 0, 0, 0.501961)"})x"},
        {"{}", Qt::white, R"x({"color":"rgba(255, 255, 255, 1)"})x"},
    };
    for (const auto &[params, initial, answer] : cases) {
        SCOPED_TRACE(params);
        const DialogAnswer<QColorDialog> accept([initial = initial](QColorDialog &dialog) {
            EXPECT_EQ(dialog.currentColor(), initial);
            dialog.accept();
        });
        EXPECT_EQ(answerTo(QString("call('util.pickColor', %1)").arg(QLatin1String(params))),
                  QString(R"({"callstatus":"ok","result":%1})").arg(QLatin1String(answer)));
    }
    const DialogAnswer<QColorDialog> cancel([](QColorDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(answerTo("call('util.pickColor', {})"), R"({"callstatus":"ok","result":{}})");
}

TEST_F(UtilHandler, AWindowThatClosesDuringADialogEndsTheCallQuietly)
{
    for (const char *method : {"selectFile", "selectPath", "saveAs", "pickColor"}) {
        SCOPED_TRACE(method);
        SetUp();
        bool closed = false;
        const auto close = [this, &closed](QDialog &) {
            page.reset();
            closed = true;
        };
        const DialogAnswer<QFileDialog> fileDialog(close);
        const DialogAnswer<QColorDialog> colorDialog(close);
        page->evaluate(QString("call('util.%1', {a: 1})").arg(QLatin1String(method)));
        ASSERT_TRUE(waitFor([&] { return closed; }));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(UtilHandler, SupportAndBrowserInfoComeFromTheRoot)
{
    EXPECT_EQ(page->answersTo("call('util.getBrowserInfo', {})"), "[]");
    page->root->setBrowserInfo({"cef", false});
    EXPECT_EQ(page->answersTo("call('util.getBrowserInfo', {})"),
              R"([{"callstatus":"ok","canCallAPI":false,"type":"cef"}])");

    EXPECT_EQ(page->answersTo("call('util.support', {api: 'common.util.openUrl'});"
                              "call('util.support', {api: 'common.util.noSuchMethod'});"
                              "call('util.support', {api: 'common.nothing.here'});"
                              "call('util.support', {api: 'deleteLater'})"),
              R"([{"callstatus":"ok","result":true},{"callstatus":"ok","result":false},)"
              R"({"callstatus":"ok","result":false},{"callstatus":"ok","result":false}])");
}

TEST_F(UtilHandler, FontFamiliesComeInBase64AlsoToAPlainCall)
{
    page->evaluate("var fonts = []; function onFonts(text) { fonts.push(text); }"
                   "external.fromJSAsynCall(JSON.stringify({method: 'common.util.getFontFamilies', "
                   "callback: 'onFonts'}))");
    ASSERT_TRUE(page->waitFor("fonts.length == 1"));
    const QJsonObject answer =
        QJsonDocument::fromJson(QByteArray::fromBase64(page->evaluate("fonts[0]").toByteArray())).object();
    EXPECT_EQ(answer.value("callstatus"), "ok");
    EXPECT_EQ(answer.value("result").toArray(), QJsonArray::fromStringList(QFontDatabase().families()));
    EXPECT_EQ(page->answersTo("call('event.removeEventListener', {eventName: '-'})"),
              R"([{"callstatus":"ok","removedCount":0}])");
    EXPECT_EQ(page->evaluate("fonts.length"), 1);
}

TEST_F(UtilHandler, CreateWebWidgetShowsTheFactorysWidgetOverThePage)
{
    EXPECT_EQ(page->answersTo("call('util.createWebWidget', {startupurl: 'x'})"),
              R"([{"callstatus":"error","message":"can not find widget factory"}])");

    Factory factory;
    handler()->setWebWidgetFactory(&factory);
    page->QWidget::show();
    page->answersTo("call('util.createWebWidget', {startupurl: 'https://example.test/'})");
    ASSERT_TRUE(factory.made);
    EXPECT_EQ(factory.made->parentWidget(), page->window());
    EXPECT_EQ(factory.made->startupUrl(), "https://example.test/");
    EXPECT_EQ(factory.made->windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
    EXPECT_EQ(factory.made->windowModality(), Qt::WindowModal);
    EXPECT_EQ(factory.made->size(), QSize(736, 556));
    EXPECT_EQ(factory.made->geometry().center(), page->frameGeometry().center());
    EXPECT_TRUE(factory.made->isVisible());

    EXPECT_EQ(factory.made->securityLevel(), KxWebViewSecurityLevel::Full);
    factory.made->close();

    // The widget's pages get no more trust than their opener; sizes that no window can have are the default ones.
    constexpr auto kLessTrusted = KxWebViewSecurityLevel(1);
    page->root->setSecurityLevel(kLessTrusted);
    page->hide();
    const QSize screen = page->screen()->availableGeometry().size();
    const struct
    {
        const char *size;
        QSize expected;
    } sizes[] = {
        {"width: 300, height: 200", {300, 200}},
        {"width: 0, height: -5", {736, 556}},
        {"width: 'wide', height: null", {736, 556}},
        {"width: 1e6, height: 1e6", screen},
    };
    for (const auto &[params, expected] : sizes) {
        SCOPED_TRACE(params);
        page->answersTo(
            QString("call('util.createWebWidget', {startupurl: 'y', isModal: false, %1})").arg(QLatin1String(params)));
        EXPECT_EQ(factory.made->windowModality(), Qt::NonModal);
        EXPECT_EQ(factory.made->size(), expected);
        EXPECT_EQ(factory.made->securityLevel(), kLessTrusted);
        EXPECT_FALSE(factory.made->isVisible());
    }
}

/// Comes first among the bases, so that the display's scale is set before the application starts.
struct DoubleScale
{
    DoubleScale() { qputenv("QT_FONT_DPI", "192"); }
};

class ScaledUtilHandler : DoubleScale, public UtilHandler
{
};

TEST_F(ScaledUtilHandler, CreateWebWidgetScalesThePagesSize)
{
    Factory factory;
    handler()->setWebWidgetFactory(&factory);
    page->answersTo("call('util.createWebWidget', {startupurl: 'y', width: 300, height: 200})");
    ASSERT_TRUE(factory.made);
    EXPECT_EQ(factory.made->size(), QSize(600, 400));
    // Scaled, the largest number would be none.
    page->answersTo("call('util.createWebWidget', {startupurl: 'y', width: 2147483647, height: 2147483647})");
    EXPECT_EQ(factory.made->size(), page->screen()->availableGeometry().size());
}

TEST_F(UtilHandler, HeartbeatsKeepTheWindowOpenAndTheirEndClosesIt)
{
    constexpr qint64 kShortestWait = 5000;
    page->QWidget::show();
    // 1000 is raised to 3000. Beats every second keep the window open for longer than that and three misses.
    page->answersTo("call('util.regHeartbeatMonitor', {interval: 1000}); var beats = 0, lastBeat = 0;"
                    "var beating = setInterval(function () {"
                    "  ++beats; lastBeat = Date.now(); call('util.heartbeat', {}); }, 1000)");
    ASSERT_TRUE(page->waitFor("beats >= 8"));
    EXPECT_TRUE(page->isVisible());
    const qint64 lastBeat = page->evaluate("clearInterval(beating); lastBeat").toLongLong();
    EXPECT_TRUE(waitFor([this] { return !page->isVisible(); }));
    // Without the raise it would close after four seconds; a busy machine only makes the wait longer.
    EXPECT_GE(QDateTime::currentMSecsSinceEpoch() - lastBeat, kShortestWait);
}

} // namespace
