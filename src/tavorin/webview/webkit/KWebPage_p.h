#pragma once

#include <QUrl>
#include <QWebPage>

/// A page that can show the host's error page in place of a main document that failed to load.
class KWebPage final : public QWebPage
{
    Q_OBJECT

public:
    using QWebPage::QWebPage;

    /// Empty for none.
    void setErrorPage(const QUrl &url) { m_errorPage = url; }

    bool supportsExtension(Extension extension) const override;
    bool extension(Extension extension, const ExtensionOption *option, ExtensionReturn *output) override;

Q_SIGNALS:
    /// A document of any frame has failed to load.
    void failed(const QString &errorText);

private:
    QUrl m_errorPage;
};
