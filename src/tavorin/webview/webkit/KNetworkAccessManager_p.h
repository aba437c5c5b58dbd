#pragma once

#include <QNetworkAccessManager>
#include <QPointer>

class KxAbstractWebViewContainer;

/// The network of one page. It adds the host's headers to every request for as long as the back end lives, and keeps
/// what belongs to this page alone out of the memory cache that all pages of the process share.
class KNetworkAccessManager final : public QNetworkAccessManager
{
    Q_OBJECT

public:
    KNetworkAccessManager(KxAbstractWebViewContainer *container, QObject *page);

    /// Switching this off drops all connections, so stop the page's requests first.
    void setIgnoresSslErrors(bool ignore);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override;

private:
    void onSslErrors(QNetworkReply *reply);

    const QPointer<KxAbstractWebViewContainer> m_container;
    bool m_ignoresSslErrors = false;
};
