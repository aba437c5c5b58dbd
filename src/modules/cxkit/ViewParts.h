#pragma once

// The small objects through which a view hands the engine's state to the library's signals.

#include <tavorin/webview/cef/IKxWebView.h>

#include <QMenu>
#include <QPointer>
#include <QWebEngineContextMenuData>
#include <QWebEngineDownloadItem>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <functional>
#include <optional>

class QKeyEvent;

namespace cxkit {

/// The engine's view, which leaves its context menu to the host.
class EngineView : public QWebEngineView
{
public:
    EngineView(std::function<void(const QPoint &)> showMenu, QWidget *parent)
        : QWebEngineView(parent)
        , m_showMenu(std::move(showMenu))
    {
    }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::function<void(const QPoint &)> m_showMenu;
};

class RequestBrowser final : public KCefBrowser
{
};

class RequestFrame final : public KCefFrame
{
public:
    RequestFrame(const QWebEngineUrlRequestInfo &info, std::function<void(const QString &)> runInNextDocument)
        : m_info(info)
        , m_run(std::move(runInNextDocument))
    {
    }
    void executeJavaScript(const QString &code, const QString &, int) override { m_run(code); }
    QString url() const override { return m_info.firstPartyUrl().toString(); }

private:
    const QWebEngineUrlRequestInfo &m_info;
    std::function<void(const QString &)> m_run;
};

class Request final : public KCefRequest
{
public:
    explicit Request(QWebEngineUrlRequestInfo &info)
        : m_info(info)
    {
    }
    void setHeaderMap(const QMap<QString, QString> &headers) override;
    int resourceType() const override { return m_info.resourceType(); }
    QString url() const override { return m_info.requestUrl().toString(); }

private:
    QWebEngineUrlRequestInfo &m_info;
};

class RequestCallback final : public KCefRequestCallBack
{
public:
    explicit RequestCallback(QWebEngineUrlRequestInfo &info)
        : m_info(info)
    {
    }
    void proceed(bool allow) override { m_info.block(!allow); }

private:
    QWebEngineUrlRequestInfo &m_info;
};

/// The main frame, the only one that this engine lets the host address.
class MainFrame final : public KxWebViewFrame
{
public:
    explicit MainFrame(QWebEnginePage *page)
        : m_page(page)
    {
    }
    bool isMain() const override { return true; }
    QUrl url() const override { return m_page->requestedUrl(); }
    void executeJavaScript(const QString &script) override { m_page->runJavaScript(script); }

private:
    QWebEnginePage *m_page;
};

class SchemeHandler final : public QWebEngineUrlSchemeHandler
{
public:
    SchemeHandler(KxWebViewSchemeHandler *handler, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent)
        , m_handler(handler)
    {
    }
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    KxWebViewSchemeHandler *m_handler;
};

class DownloadAcceptor final : public KxWebViewBeforeDownloadCallback
{
public:
    explicit DownloadAcceptor(QWebEngineDownloadItem *download)
        : m_download(download)
    {
    }
    void accept(const QString &path) override;

private:
    QPointer<QWebEngineDownloadItem> m_download;
};

class DownloadControl final : public KxWebViewDownloadItemCallback
{
public:
    explicit DownloadControl(QWebEngineDownloadItem *download)
        : m_download(download)
    {
    }
    void cancel() override;
    void pause() override;
    void resume() override;

private:
    QPointer<QWebEngineDownloadItem> m_download;
};

/// Whether a header can go on a request: a name of token characters, a value without line breaks or NUL.
[[nodiscard]] bool isSendableHeader(const QByteArray &name, const QByteArray &value);

[[nodiscard]] KxWebViewDownloadItem downloadItemOf(const QWebEngineDownloadItem &download);

/// The Windows virtual-key code of a key, as CEF reports it; 0 for a key without one.
[[nodiscard]] unsigned int virtualKeyOf(const QKeyEvent &event);

[[nodiscard]] KxWebViewContextParams contextParamsOf(const QWebEngineContextMenuData &data, const QPoint &position);

/// A context menu that the host can change before it is shown. Commands are the page's actions.
class ContextMenuModel final : public KxWebViewContextModel
{
public:
    explicit ContextMenuModel(QWebEnginePage &page);

    void clear() override { m_items.clear(); }
    int count() const override { return int(m_items.size()); }
    int commandAt(int index) const override;
    void addItem(int command, const QString &label) override;
    void addSeparator() override;
    void remove(int command) override;
    void setEnabled(int command, bool enabled) override;

    /// Shows the menu, and answers the chosen command.
    [[nodiscard]] std::optional<int> exec(const QPoint &globalPosition) const;
    /// Runs a command that is one of the page's actions.
    void run(int command);

private:
    struct Item
    {
        int command;
        QString label;
        bool enabled = true;
    };
    static constexpr int kSeparator = -1;

    QWebEnginePage &m_page;
    QList<Item> m_items;
};

/// The outcome of runContextMenu(), when a receiver shows the menu itself.
class ContextMenuChoice final : public KxWebViewContextCallback
{
public:
    void choose(int command, int) override
    {
        isDecided = true;
        this->command = command;
    }
    void cancel() override { isDecided = true; }

    bool isDecided = false;
    std::optional<int> command;
};

} // namespace cxkit
