#include "Panels.h"

#include <support/Configuration.h>
#include <support/LogCapture.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/Wait.h>
#include <support/plugins/LoopbackServer.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/diag/usage/KDcInfoCDetail.h>
#include <tavorin/jsbridge/KxTamloUnifyPayJsApi.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/webview/widgets/KxTamloRubyPayDlg.h>
#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <limits>

namespace tavorin::test {
namespace {

using Type = KxWebViewImplementationType;

using Answers = QList<QJsonObject>;

constexpr char kAnswerPrefix[] = "answer:";

/// What the pay dialogs learn about the client.
void setClientFacts()
{
    for (const char *part : {"MajorVersion", "FirstVersion", "SecondVersion", "Version"})
        setSetupValue("Version/" + QLatin1String(part), 1);
    KDcInfoCDetail::setMC("0012.000.0450");
    // Nothing listens there.
    setDeploymentValue("Tamlo/PayHost", "127.0.0.1:1");
}

/// A cloud service that notes the calls made of it.
class NotedCloud : public KCloudSvrProxy
{
public:
    QString asyncCall(const QString &method, const QStringList &, QObject *, const QString &) override
    {
        calls.append(method);
        return {};
    }

    QStringList calls;
};

class PayApplication : public TestApplication
{
public:
    KCloudSvrProxy *cloudService() override { return &cloud; }

    NotedCloud cloud;
};

/// A pay dialog on a back end of choice.
class PayDialog : public KxTamloUnifyPayDlg
{
public:
    explicit PayDialog(Type type = Type::QtWebKit, QWidget *parent = nullptr)
        : KxTamloUnifyPayDlg(parent, 400, 300, false, true, 20)
        , m_type(type)
    {
    }

    [[nodiscard]] KxTamloUnifyPayJsApi *root() const { return qobject_cast<KxTamloUnifyPayJsApi *>(jsObject()); }

    [[nodiscard]] bool showsCloseButton() const
    {
        const auto *button = findChild<QAbstractButton *>();
        return button && button->isVisibleTo(this);
    }

protected:
    Type webviewType() override { return m_type; }

private:
    const Type m_type;
};

/// The pay page: call(method, params) posts the answer to "<page>/answer?<its number>", as does the page once it is
/// ready.
/// Both engines take Base64 calls.
constexpr char kPayPage[] = R"(<title>pay</title><script>
    var answers = 0;
    function post(text) {
        var request = new XMLHttpRequest();
        request.open('POST', location.pathname + '/answer?' + answers++);
        request.send(text);
    }
    function answer(text) { post(atob(text)); }
    function call(method, params) {
        external.jsAsynCall(btoa(JSON.stringify({method: method, params: params, callback: 'answer'})));
    }
    %1
    post('{"ready": true}');
</script>)";

QByteArray payPage(const QString &script = {})
{
    return QString::fromLatin1(kPayPage).arg(script).toUtf8();
}

QJsonObject callStatus(const char *status)
{
    return {{"callstatus", status}};
}

const QJsonObject kReady{{"ready", true}};

/// What a pay page of a server has answered, in order.
class AnswerLog
{
public:
    explicit AnswerLog(const LoopbackServer &server)
        : m_server(server)
    {
    }

    /// Waits until `count` more have come, and gives them.
    Answers next(int count = 1)
    {
        const QString answers = m_page + "/answer";
        EXPECT_TRUE(waitFor([&] { return m_server.count(answers) >= m_seen + count; }));
        const QVector<LoopbackServer::Request> all = m_server.requests(answers);
        // A page's posts may overtake each other on their way.
        QMap<int, QJsonObject> arrived;
        for (const LoopbackServer::Request &request : all.mid(m_seen))
            arrived.insert(QUrl(request.path).query().toInt(), QJsonDocument::fromJson(request.body).object());
        m_seen = int(all.size());
        return arrived.values();
    }

    /// From now on, those of the page at `url`.
    void watch(const QString &url)
    {
        m_page = QUrl(url).path();
        m_seen = 0;
    }

    /// Loads the pay page in `dialog` and waits until it is ready.
    void open(KxTamloUnifyPayDlg &dialog, const QString &url)
    {
        watch(url);
        dialog.showWindow(url);
        EXPECT_EQ(next(), Answers{kReady});
    }

    /// Runs `script` in the page of `dialog`, and gives the next `count` answers.
    Answers after(KxCommonWebDialog &dialog, const QString &script, int count = 1)
    {
        dialog.webViewContainer()->executeJavaScript(script);
        return next(count);
    }

private:
    const LoopbackServer &m_server;
    QString m_page;
    int m_seen = 0;
};

TEST(PayAddress, GetsTheClientsFactsUnlessItNamesThemOrHasAFragment)
{
    setClientFacts();
    const TestApplication application;
    QCoreApplication::setApplicationName("et&x");
    const QString facts = "version=1.1.1.1&channel=12.0.450&component=et%26x";
    const std::pair<QString, QString> cases[] = {
        {"http://127.0.0.1:1/p", "http://127.0.0.1:1/p?" + facts},
        {"http://127.0.0.1:1/p?a=b%26c", "http://127.0.0.1:1/p?a=b%26c&" + facts},
        {"http://127.0.0.1:1/p?VERSION=7&Component=", "http://127.0.0.1:1/p?VERSION=7&Component=&channel=12.0.450"},
        {"http://127.0.0.1:1/p?a=1#x?y", "http://127.0.0.1:1/p?a=1#x?y"},
    };
    for (const auto &[given, loaded] : cases) {
        auto *dialog = new PayDialog;
        dialog->showWindow(given);
        EXPECT_EQ(dialog->mainUrl(), loaded) << given;
        // A further address is loaded into the same view.
        dialog->showWindow("http://127.0.0.1:1/q#");
        EXPECT_EQ(dialog->mainUrl(), "http://127.0.0.1:1/q#");
        dialog->close();
    }
}

TEST(PayAddress, FillsTheUnifiedPayPageInOnePass)
{
    setClientFacts();
    const TestApplication application;
    QCoreApplication::setApplicationName("wps");
    auto *dialog = new PayDialog;
    dialog->showWindow("svc", "%2", "cfg", "pos", "cs");
    const QUrl loaded(dialog->mainUrl());
    EXPECT_EQ(loaded.toString(QUrl::RemoveQuery), "https://127.0.0.1:1/vcl_svr/static/tamlopay/");
    const QUrlQuery query(loaded);
    const std::pair<QString, QString> items[] = {
        {"servicetype", "svc"}, {"from", "%2"},          {"app", "wps"},
        {"payconfig", "cfg"},   {"position", "pos"},     {"csource", "cs"},
        {"version", "1.1.1.1"}, {"channel", "12.0.450"}, {"component", "wps"},
    };
    for (const auto &[name, value] : items)
        EXPECT_EQ(query.queryItemValue(name, QUrl::FullyDecoded), value) << name;

    dialog->showWindowByQueryString("billno=7");
    EXPECT_EQ(dialog->mainUrl(),
              "https://127.0.0.1:1/vcl_svr/static/tamlopay/?billno=7&version=1.1.1.1&channel=12.0.450&component=wps");
    dialog->close();
}

TEST(PayAddress, WithoutAPayHostTheHostIsToldWhyThePayPageFails)
{
    const TestApplication application;
    const LogCapture log;
    auto *dialog = new PayDialog;
    dialog->showWindow("svc", "from", "cfg", "pos", "cs");
    dialog->showWindowByQueryString("billno=7");
    // Each address that has no host is told of.
    EXPECT_EQ(log.messages().filter("no pay host").size(), 2) << log.text();
    EXPECT_TRUE(log.contains("Warning", "no pay host")) << log.text();
    dialog->close();
}

TEST(PayAddress, TheAutomaticChoiceIsQtWebKitWithoutChromium)
{
    removeCefPlugins();
    const TestApplication application;
    auto *dialog = new KxTamloUnifyPayDlg(nullptr, 400, 300, false, true, 20);
    dialog->showWindow("about:blank#");
    EXPECT_EQ(dialog->webViewContainer()->getImplementationType(), Type::QtWebKit);
    delete dialog;
}

TEST(PayStore, IsTheUsersAloneAlsoWhereAnEarlierVersionLeftItOpen)
{
    const TestApplication application;
    const QString folder = zrt::dirs::officeData(false) + "/tamlounifypay";
    const QString file = folder + "/localstorage.db";
    for (const bool isEarlier : {false, true}) {
        if (isEarlier) {
            std::filesystem::permissions(platform::toPath(folder), std::filesystem::perms(0755));
            std::filesystem::permissions(platform::toPath(file), std::filesystem::perms(0644));
        }
        auto *dialog = new PayDialog;
        dialog->showWindow("about:blank#");
        ASSERT_TRUE(dialog->root());
        EXPECT_EQ(modeOf(folder), 0700) << isEarlier;
        EXPECT_EQ(modeOf(file), 0600) << isEarlier;
        delete dialog;
    }
}

const auto kEngines = testing::Values(Type::QtWebKit, Type::Cef);

std::string engineName(const testing::TestParamInfo<Type> &info)
{
    return info.param == Type::Cef ? "Chromium" : "QtWebKit";
}

/// A pay page on each engine.
class PayPage : public testing::TestWithParam<Type>
{
protected:
    PayApplication m_application;
    LoopbackServer m_server;
    AnswerLog m_answers{m_server};
};

INSTANTIATE_TEST_SUITE_P(Engines, PayPage, kEngines, engineName);

TEST_P(PayPage, RelaysMessagesAndAnswersEveryCallAtOnce)
{
    PayDialog dialog(GetParam());
    QStringList relayed;
    QObject::connect(&dialog, &KxTamloUnifyPayDlg::unifyPayNotifyBoardcast, &dialog,
                     [&](const QString &callback, const QString &text) { relayed << "pay " + callback + ' ' + text; });
    QObject::connect(&dialog, &KxCommonWebDialog::returnNewWidgetResult, &dialog,
                     [&](const QString &callback, const QString &text) { relayed << "new " + callback + ' ' + text; });
    m_answers.open(dialog, m_server.put("/pay.html", payPage()));

    const QJsonObject invalid{{"callstatus", "error"}, {"errormsg", "INVALID_PARAM_VALUE"}};
    const struct
    {
        QString msgProc;
        QString msgProcArgs;
        QJsonObject answer;
        QStringList relayed;
    } cases[] = {
        {"onPaid", R"({"order": 7, "state": "paid"})", callStatus("ok"), {R"(pay onPaid {"order":7,"state":"paid"})"}},
        {"app.on[2].done", "'text'", callStatus("ok"), {"pay app.on[2].done text"}},
        {"onPaid", "[1, 2]", callStatus("ok"), {"pay onPaid "}},
        {"onPaid", "12", callStatus("ok"), {"pay onPaid 12"}},
        {"alert(1)//", "{}", invalid, {}},
        {"", "{}", invalid, {}},
    };
    for (const auto &entry : cases) {
        const QString params = QString("{msgProc: '%1', msgProcArgs: %2}").arg(entry.msgProc, entry.msgProcArgs);
        EXPECT_EQ(m_answers.after(dialog, "call('boardcastCustomMessage', " + params + ')'), Answers{entry.answer})
            << params;
        EXPECT_EQ(relayed, entry.relayed) << params;
        relayed.clear();
    }

    // The dialog hears of a result first, so its opener does too.
    Q_EMIT dialog.root()->returnNewWidgetResult("onDone", "t");
    Q_EMIT dialog.root()->returnNewWidgetResult("x;alert(1)", "t");
    EXPECT_EQ(relayed, QStringList({"pay onDone t", "new onDone t", "new x;alert(1) t"}));

    EXPECT_TRUE(dialog.showsCloseButton());
    EXPECT_EQ(m_answers.after(dialog, "call('hideCloseBtn')"), Answers{callStatus("ok")});
    EXPECT_FALSE(dialog.showsCloseButton());
    EXPECT_EQ(m_answers.after(dialog, "call('showCloseBtn')"), Answers{callStatus("ok")});
    EXPECT_TRUE(dialog.showsCloseButton());

    EXPECT_EQ(m_answers.after(dialog, "call('updatevipinfo')"), Answers{callStatus("ok")});
    EXPECT_EQ(m_application.cloud.calls, QStringList{"notifyUpdateVipInfos"});

    // The page's store has a file of its own.
    EXPECT_EQ(m_answers.after(dialog, "call('localStorageSet', {key: 'k', val: 'v'})"), Answers{callStatus("ok")});
    EXPECT_TRUE(QFileInfo(zrt::dirs::officeData(false) + "/tamlounifypay/localstorage.db").isFile());
    const QJsonObject stored{{"callstatus", "ok"},
                             {"result", QJsonObject{{"key", "k"}, {"value", "v"}, {"stamp", ""}}}};
    EXPECT_EQ(m_answers.after(dialog, "call('localStorageGet', {key: 'k'})"), Answers{stored});
}

TEST_P(PayPage, ClosesAfterTheDelayThatThePageLastAskedFor)
{
    // The page's last call: a delay, none, or one that no timer could take.
    const QString closings[] = {"{msec: 300}", "", "{msec: -1}"};
    // Long delays, each of which leaves the dialog hidden until a later call closes it.
    const std::pair<QString, int> delays[] = {{"{msec: 6e5}", 600000},
                                              {"{msec: 1e300}", std::numeric_limits<int>::max()}};
    int pages = 0;
    for (const QString &closing : closings) {
        const bool waits = closing == closings[0];
        auto *dialog = new PayDialog(GetParam());
        const QPointer<PayDialog> alive(dialog);
        int closes = 0;
        QObject::connect(dialog, &KxTamloUnifyPayDlg::onClose, dialog, [&] { ++closes; });
        m_answers.open(*dialog, m_server.put("/closes" + QString::number(++pages) + ".html", payPage()));
        if (!waits) {
            for (const auto &[params, delay] : delays) {
                EXPECT_EQ(m_answers.after(*dialog, "call('closeWindow', " + params + ')'), Answers{callStatus("ok")});
                ASSERT_TRUE(alive && alive->isHidden()) << params;
                EXPECT_EQ(dialog->root()->closeDelay(), delay) << params;
            }
        }
        dialog->webViewContainer()->executeJavaScript("call('closeWindow'" + (closing.isEmpty() ? "" : ", " + closing)
                                                      + ')');
        ASSERT_TRUE(waitFor([&] { return alive.isNull(); })) << closing;
        EXPECT_EQ(closes, waits ? 1 : 1 + int(std::size(delays))) << closing;
    }
}

TEST_P(PayPage, GivesItsRootTheOpenersLevelBeforeThePageRuns)
{
    m_server.put("/pay.html", payPage("call('getUserInfoCookie');"));
    PayDialog dialog(GetParam());
    dialog.setSecurityLevel(KxWebViewSecurityLevel{1});
    m_answers.watch(m_server.url("/pay.html"));
    dialog.showWindow(m_server.url("/pay.html"));
    const QJsonObject denied{{"callstatus", "error"}, {"errormsg", "permission denied."}};
    EXPECT_EQ(m_answers.next(2), Answers({kReady, denied}));

    // A dialog that its page opens has no more trust.
    std::unique_ptr<KxCommonWebDialog> opened(dialog.root()->createNewWidget(nullptr, 300, 200, false, false));
    ASSERT_TRUE(qobject_cast<KxTamloUnifyPayDlg *>(opened.get()));
    opened->init("about:blank");
    EXPECT_EQ(opened->jsObject()->getSecurityLevel(), KxWebViewSecurityLevel{1});
    EXPECT_EQ(dialog.root()->newWidgetParent(), nullptr);

    // Nor does one that a host made less trusted.
    dialog.setSecurityLevel(KxWebViewSecurityLevel::Full);
    EXPECT_EQ(dialog.root()->getSecurityLevel(), KxWebViewSecurityLevel{1});
}

/// The one pay dialog that is open.
KxTamloUnifyPayDlg *openPayDialog()
{
    KxTamloUnifyPayDlg *found = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<KxTamloUnifyPayDlg *>(window)) {
            EXPECT_FALSE(found);
            found = dialog;
        }
    }
    return found;
}

TEST(RubyPayDialog, ClosesItsDialogWhenThePageDoesAndThenDoesNothing)
{
    const TestApplication application;
    LoopbackServer server;
    const QString url = server.put("/pay.html", payPage("setTimeout(function () { call('closeWindow'); }, 0);"));
    {
        KxTamloRubyPayDlg handle(nullptr, 400, 300, false, true, 20);
        handle.showWindow(url);
        const QPointer<KxTamloUnifyPayDlg> dialog(openPayDialog());
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(waitFor([&] { return dialog.isNull(); }));
        handle.showWindow("about:blank");
        handle.onCloseWindow();
        EXPECT_FALSE(openPayDialog());
    }

    // Nor does the handle's end touch a dialog that is still open.
    std::optional<KxTamloRubyPayDlg> handle(std::in_place, nullptr, 400, 300, false, true, 20);
    handle->showWindow("about:blank#");
    const QPointer<KxTamloUnifyPayDlg> dialog(openPayDialog());
    handle.reset();
    ASSERT_TRUE(dialog);
    delete dialog;
}

} // namespace
} // namespace tavorin::test
