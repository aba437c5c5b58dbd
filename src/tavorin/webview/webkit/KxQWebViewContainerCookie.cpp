#include "KxQWebViewContainerCookie_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/webview/webkit/Storage_p.h>

#include <QDateTime>
#include <QFileInfo>
#include <QNetworkCookie>

#include <tuple>

using namespace tavorin;

KxQWebViewContainerCookie::KxQWebViewContainerCookie(const QString &path, QObject *parent)
    : QNetworkCookieJar(parent)
    , m_path(QFileInfo(path).absoluteFilePath())
{
    webkit::makePrivateFolder(QFileInfo(m_path).path());

    QList<QNetworkCookie> cookies;
    for (const QByteArray &line : platform::readFile(m_path).value_or(QByteArray()).split('\n'))
        cookies += QNetworkCookie::parseCookies(line.trimmed());
    setAllCookies(cookies);
}

bool KxQWebViewContainerCookie::setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url)
{
    const bool isAnyStored = QNetworkCookieJar::setCookiesFromUrl(cookies, url);
    save();
    return isAnyStored;
}

void KxQWebViewContainerCookie::clear()
{
    setAllCookies({});
    save();
}

void KxQWebViewContainerCookie::save()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QByteArray content;
    for (const QNetworkCookie &cookie : allCookies()) {
        if (!cookie.isSessionCookie() && cookie.expirationDate() > now)
            content += cookie.toRawForm(QNetworkCookie::Full) + '\n';
    }

    // Most cookies that pass change nothing in the file, and replacing it makes the GUI thread wait for the disk.
    // After a failure the jar still serves, and the next cookie tries again.
    if (platform::readFile(m_path) != content)
        std::ignore = platform::replaceFile(m_path, content, platform::kPrivateFile);
}

#include "moc_KxQWebViewContainerCookie_p.cpp"
