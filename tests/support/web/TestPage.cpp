#include "TestPage.h"

#include <support/Test.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

namespace tavorin::test {

/// How results leave the page: the facade runs script but returns nothing.
class ScriptProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void answer(const QString &json) { outcome = QJsonDocument::fromJson(json.toUtf8()).object(); }

    std::optional<QJsonObject> outcome;
};

namespace {

constexpr QSize kWindowSize(640, 480);

constexpr char kEvaluation[] = R"(%2((function () {
    try {
        return JSON.stringify({value: (0, eval)(%1)});
    } catch (error) {
        return JSON.stringify({error: String(error)});
    }
})()))";

// QtWebKit's pages reach the probe as an object. A CEF page has only one, its root object, and so answers through
// the console.
constexpr char kObjectAnswer[] = "testProbe.answer";
constexpr char kConsolePrefix[] = "testProbe:";
constexpr char kConsoleAnswer[] = "(function (text) { console.log('testProbe:' + text); })";

} // namespace

TestPage::TestPage(KxWebViewImplementationType type)
    : TestPage([type](QWidget *parent) { return new KxWebViewContainer(parent, type); })
{
}

TestPage::TestPage(const std::function<KxWebViewContainer *(QWidget *)> &makeContainer)
    : m_web(makeContainer(this))
    , m_probe(new ScriptProbe(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_web->getWebView());
    if (m_web->getImplementationType() == KxWebViewImplementationType::Cef) {
        connect(m_web, &KxWebViewContainer::consoleMessage, m_probe, [this](const QString &message) {
            if (message.startsWith(QLatin1String(kConsolePrefix)))
                m_probe->answer(message.mid(int(qstrlen(kConsolePrefix))));
        });
    } else {
        m_web->setJavaScriptObject("testProbe", m_probe);
    }
    connect(m_web, &KxWebViewContainer::loadStarted, this, [this] {
        m_hasBrowser = true;
        m_loadResult.reset(); // It was that of a load which the new one has cancelled.
    });
    connect(m_web, &KxWebViewContainer::loadFinished, this, [this](bool ok) { m_loadResult = ok; });
    resize(kWindowSize);
    setVisible(true);
}

TestPage::~TestPage()
{
    delete m_web;
}

void TestPage::ensureBrowser()
{
    if (m_hasBrowser)
        return;
    m_hasBrowser = true;
    awaitLoad([this] {
        m_web->createBrowser("about:blank", KxWebViewLinkClickPolicy::Follow, KxWebViewCustomHeaderPolicy::AskHost);
    });
}

bool TestPage::awaitLoad(const std::function<void()> &start)
{
    m_loadResult.reset();
    start();
    const bool hasEnded = test::waitFor([this] { return m_loadResult.has_value(); });
    EXPECT_TRUE(hasEnded) << "The load did not end";
    return m_loadResult.value_or(false);
}

bool TestPage::show(const QString &html, const QString &baseUrl)
{
    ensureBrowser();
    return awaitLoad([&] { m_web->loadString(html, baseUrl); });
}

bool TestPage::load(const QString &url)
{
    ensureBrowser();
    return awaitLoad([&] { m_web->loadURL(QUrl(url)); });
}

bool TestPage::reload()
{
    return awaitLoad([this] { m_web->refresh(); });
}

QVariant TestPage::evaluate(const QString &script)
{
    m_probe->outcome.reset();
    const bool isCef = m_web->getImplementationType() == KxWebViewImplementationType::Cef;
    m_web->executeJavaScript(
        QString(kEvaluation).arg(scriptLiteral(script), QLatin1String(isCef ? kConsoleAnswer : kObjectAnswer)));
    const auto isAnswered = [this] { return m_probe->outcome.has_value(); };
    if (!isAnswered() && !test::waitFor(isAnswered)) {
        ADD_FAILURE() << "The page did not answer: " << script;
        return {};
    }

    const QJsonObject outcome = *m_probe->outcome;
    if (outcome.contains("error"))
        ADD_FAILURE() << outcome["error"].toString() << " in: " << script;
    const QJsonValue value = outcome["value"];
    return value.isNull() ? QVariant() : value.toVariant();
}

bool TestPage::waitFor(const QString &condition)
{
    const QString script = QString("try { !!(%1) } catch (error) { false }").arg(condition);
    return test::waitFor([&] { return evaluate(script).toBool(); });
}

QString scriptLiteral(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // JSON allows two line ends in a string that script does not.
    return QString::fromUtf8(array.mid(1).chopped(1)).replace(u'\u2028', "\\u2028").replace(u'\u2029', "\\u2029");
}

} // namespace tavorin::test

#include "TestPage.moc"
#include "moc_TestPage.cpp"
