#pragma once

// The scripts module, "cxrender": what the views put into their pages, and the page's way back to the host.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

class QWebEngineScript;

namespace cxkit {

/// The one object that a page's window.cefQuery reaches. It is not the page's root object: the page sees only this
/// relay, which takes nothing but calls of the form jsAsynCall("...") and hands their argument to the root.
class Q_DECL_EXPORT BridgeRelay : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void setRoot(QObject *root) { m_root = root; }
    [[nodiscard]] QObject *root() const { return m_root; }

    /// What the page's window.cefQuery({request: ...}) sends, the requests of one script together.
    Q_INVOKABLE void query(const QVariantList &requests);

    /// The registered name in the page's channel.
    static constexpr char kName[] = "kxRelay";

private:
    QPointer<QObject> m_root;
};

/// The argument of a request `jsAsynCall("...")`; nothing for any other text.
[[nodiscard]] Q_DECL_EXPORT std::optional<QString> asyncCallArgument(const QString &request);

/// The script that gives each main-frame document window.cefQuery, queuing calls until the channel is connected, and
/// then runs `rootScripts`, which set up the root object's stand-in. Runs before the page's own scripts.
[[nodiscard]] Q_DECL_EXPORT QWebEngineScript bridgeScript(const QStringList &rootScripts);

/// The script that reports uncaught errors as console messages that begin with `marker`.
[[nodiscard]] Q_DECL_EXPORT QWebEngineScript exceptionListenerScript(const QString &marker);

/// The style that hides the scroll bars of one axis or both; Chromium has no switch for a single axis.
[[nodiscard]] Q_DECL_EXPORT QWebEngineScript scrollBarScript(bool hideHorizontal, bool hideVertical);

/// A script that runs `code` in each new document of every frame, before the page's own scripts.
[[nodiscard]] Q_DECL_EXPORT QWebEngineScript documentScript(const QString &name, const QString &code);

} // namespace cxkit
