#pragma once

#include <QNetworkCookieJar>

/// A cookie jar that keeps its lasting cookies in a file, each on a line in the form of a Set-Cookie header.
class KxQWebViewContainerCookie final : public QNetworkCookieJar
{
    Q_OBJECT

public:
    KxQWebViewContainerCookie(const QString &path, QObject *parent);

    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url) override;

    /// Empties the jar and its file.
    void clear();

private:
    void save();

    const QString m_path;
};
