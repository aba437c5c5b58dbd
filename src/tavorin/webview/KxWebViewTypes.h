#pragma once

// What crosses the interface of a web view. The library, the back-end modules and hosts all share these definitions.

#include <QDateTime>
#include <QMetaType>
#include <QSharedPointer>
#include <QStringList>
#include <QUrl>

enum class KxWebViewImplementationType {
    Cef = 0,
    QtWebKit = 1,
    /// CEF when its plug-ins are ready, QtWebKit otherwise.
    Automatic = 2,
};

enum class KxWebViewLinkClickPolicy {
    /// The view emits linkClicked() and stays where it is. QtWebKit still follows links to local files and resources.
    DelegateToHost = 0,
    Follow = 1,
};

enum class KxWebViewCustomHeaderPolicy {
    None = 0,
    /// Every request asks KxWebViewContainer::onCustomHeader() for further headers.
    AskHost = 1,
};

enum class KxWebViewCefCoreType {
    NotCef = 0,
    /// A core that does not scale pages for the display by itself.
    Legacy = 1,
    Current = 2,
};

/// The code with which the CEF renderer ended, as its view reports it.
enum class KxWebViewRenderProcessAbnormalTermination : int {};

/// An event for the CEF view. The numbers are agreed between a host and the CEF host module.
enum class KxWebViewNotify : int {};

/// The target of a link or a popup.
struct KxWebViewClickedContext
{
    QUrl url; ///< The target.
    /// What CEF reports with a link click; loadURL() hands it back.
    qint32 clickValue = 0;
    /// What CEF reports with a popup request.
    qint32 popupValue = 0;
};

/// A download of a page, as the engine reports it.
struct KxWebViewDownloadItem
{
    /// The download's state, speed in bytes per second, progress and times.
    ///@{
    bool isValid = false;
    bool isInProgress = false;
    bool isComplete = false;
    bool isCanceled = false;
    qint64 currentSpeed = 0;
    qint32 percentComplete = 0;
    qint64 totalBytes = 0;
    qint64 receivedBytes = 0;
    QDateTime startTime;
    QDateTime endTime;
    ///@}
    /// The file on disk.
    QString fullPath;
    /// The engine's id of the download, its addresses, and what the server says of the file.
    ///@{
    quint32 id = 0;
    QString url;
    QString urlBeforeRedirects;
    QString suggestedFileName;
    QString contentDisposition;
    QString mimeType;
    ///@}
};

/// A request for a context menu.
struct KxWebViewContextParams
{
    /// The point in the view.
    ///@{
    qint32 x = 0;
    qint32 y = 0;
    ///@}
    /// The rest of the request, as the engine reports it under these names.
    ///@{
    qint32 typeFlags = 0;
    QString linkUrl;
    QString unfilteredLinkUrl;
    QString sourceUrl;
    bool hasImageContents = false;
    QString pageUrl;
    QString frameUrl;
    QString frameCharset;
    qint32 mediaType = 0;
    qint32 mediaStateFlags = 0;
    QString selectionText;
    QString misspelledWord;
    bool isEditable = false;
    bool isSpellCheckEnabled = false;
    qint32 editStateFlags = 0;
    bool isCustomMenu = false;
    bool isPepperMenu = false;
    ///@}
};

/// An error that no script caught.
struct KxWebViewJavaScriptException
{
    /// The document that the error belongs to.
    QUrl url;
    /// The error, where it occurred, and the text positions, as the engine reports them.
    ///@{
    QString message;
    QString sourceLine;
    QString scriptResourceName;
    qint32 lineNumber = 0;
    qint32 startPosition = 0;
    qint32 endPosition = 0;
    qint32 startColumn = 0;
    qint32 endColumn = 0;
    ///@}
    /// One entry for each frame.
    QStringList stackTrace;
};

/// A page's request to open a URL in another tab.
struct KxWebViewOpenURLContext
{
    QUrl url; ///< The URL to open.
    bool isUserGesture = false; ///< Whether the user's action asked for it.
};

/// How a CEF view treats popups.
struct KxWebViewPopupPolicy
{
    /// Whether CEF opens a popup as a browser window of its own, instead of leaving it to cefPopupWindow().
    bool createsWindow = false;
};

/// Serves the URLs of a scheme. Whoever registers it keeps it alive as long as the view.
class KxWebViewSchemeHandler
{
public:
    /// For CEF: the type and the bytes of the resource at `url`.
    ///@{
    virtual QString mimeType(const QString &url) = 0;
    virtual QByteArray content(const QString &url) = 0;
    ///@}
    /// For QtWebKit: the URL to load in place of `url`.
    virtual QUrl translateUrl(const QString &url) = 0;

protected:
    ~KxWebViewSchemeHandler() = default;
};

/// A scheme that a view serves itself; see KxWebViewContainer::addCustomScheme().
struct KxWebViewScheme
{
    QString scheme; ///< The scheme's name, such as "app".
    /// Only CEF reads it.
    QString domain;
    /// Not owned.
    KxWebViewSchemeHandler *handler = nullptr;
};

/// A context menu that is being prepared. Valid only during the signal that carries it.
class KxWebViewContextModel
{
public:
    /// The menu's entries: remove all, count them, read one's command, add an entry or a separator, remove one, enable
    /// or disable one.
    ///@{
    virtual void clear() = 0;
    [[nodiscard]] virtual int count() const = 0;
    [[nodiscard]] virtual int commandAt(int index) const = 0;
    virtual void addItem(int command, const QString &label) = 0;
    virtual void addSeparator() = 0;
    virtual void remove(int command) = 0;
    virtual void setEnabled(int command, bool enabled) = 0;
    ///@}

protected:
    ~KxWebViewContextModel() = default;
};

/// How a receiver that shows a context menu itself reports the outcome. Valid only during the signal that carries it.
class KxWebViewContextCallback
{
public:
    /// The user chose `command`.
    virtual void choose(int command, int flags) = 0;
    /// The user dismissed the menu.
    virtual void cancel() = 0;

protected:
    ~KxWebViewContextCallback() = default;
};

/// A frame of a CEF page. Valid only during the signal that carries it.
class KxWebViewFrame
{
public:
    /// Whether it is the main frame.
    [[nodiscard]] virtual bool isMain() const = 0;
    /// Its document's URL.
    [[nodiscard]] virtual QUrl url() const = 0;
    /// Runs `script` in the frame.
    virtual void executeJavaScript(const QString &script) = 0;

protected:
    ~KxWebViewFrame() = default;
};

/// How a receiver of beforeDownload() lets the download start; without accept() it does not.
class KxWebViewBeforeDownloadCallback
{
public:
    virtual ~KxWebViewBeforeDownloadCallback() = default;
    /// Lets the download start, into the file at `path`.
    virtual void accept(const QString &path) = 0;
};

/// Controls a download that runs.
class KxWebViewDownloadItemCallback
{
public:
    virtual ~KxWebViewDownloadItemCallback() = default;
    /// Stops the download for good, pauses it, or resumes it.
    ///@{
    virtual void cancel() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    ///@}
};

Q_DECLARE_METATYPE(KxWebViewRenderProcessAbnormalTermination)
Q_DECLARE_METATYPE(KxWebViewClickedContext)
Q_DECLARE_METATYPE(KxWebViewDownloadItem)
Q_DECLARE_METATYPE(KxWebViewContextParams)
Q_DECLARE_METATYPE(KxWebViewJavaScriptException)
Q_DECLARE_METATYPE(KxWebViewOpenURLContext)
Q_DECLARE_METATYPE(QSharedPointer<KxWebViewBeforeDownloadCallback>)
Q_DECLARE_METATYPE(QSharedPointer<KxWebViewDownloadItemCallback>)
