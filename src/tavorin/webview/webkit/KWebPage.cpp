#include "KWebPage_p.h"

#include <tavorin/platform/Files.h>

#include <QFileInfo>
#include <QWebFrame>

#include <optional>

namespace {

/// Fit for an attribute, and for a script's string inside one.
QByteArray escaped(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded).replace(u'\'', "%27").toHtmlEscaped().toUtf8();
}

QByteArray redirectionTo(const QUrl &url)
{
    return "<html><body onload=\"window.location='" + escaped(url) + "'\"/></html>";
}

/// QtWebKit gives an error page the URL that failed, whatever base it is told, so the page must name its own.
QByteArray withBase(QByteArray html, const QUrl &base)
{
    // Only a byte order mark and the document type must stay in front.
    const QByteArray byteOrderMark = "\xEF\xBB\xBF";
    int position = html.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    if (const int documentType = html.toLower().indexOf("<!doctype"); documentType >= 0)
        position = html.indexOf('>', documentType) + 1;
    return html.insert(position, "<base href=\"" + escaped(base) + "\">");
}

std::optional<QByteArray> errorContent(const QUrl &errorPage)
{
    const QString path = errorPage.isRelative() ? errorPage.path() : errorPage.toLocalFile();
    if (!QFileInfo::exists(path))
        return redirectionTo(errorPage);

    const std::optional<QByteArray> content = tavorin::platform::readFile(path);
    if (!content)
        return std::nullopt;
    const QByteArray upToFirstZero(content->constData());
    return withBase(upToFirstZero, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace

bool KWebPage::supportsExtension(Extension extension) const
{
    return extension == ErrorPageExtension;
}

bool KWebPage::extension(Extension extension, const ExtensionOption *option, ExtensionReturn *output)
{
    if (!supportsExtension(extension))
        return false;
    const auto &failure = *static_cast<const ErrorPageExtensionOption *>(option);
    Q_EMIT failed(failure.errorString);

    const bool isMainDocument = failure.frame == mainFrame() && failure.url == mainFrame()->requestedUrl();
    // An error page that fails itself would be asked for without end.
    if (!isMainDocument || !m_errorPage.isValid() || failure.url == m_errorPage)
        return false;

    const std::optional<QByteArray> content = errorContent(m_errorPage);
    if (!content)
        return false;
    auto &page = *static_cast<ErrorPageExtensionReturn *>(output);
    page.content = *content;
    page.baseUrl = m_errorPage;
    return true;
}

#include "moc_KWebPage_p.cpp"
