#pragma once

#include <QWebView>

class QNetworkCookie;

/// A view that identifies the suite to the maker's site: each load starts with a fresh identification cookie.
class KxWebView : public QWebView
{
public:
    explicit KxWebView(QWidget *parent);

    /// The jar refuses, without a word, a cookie whose domain is foreign to `url`.
    void setCookie(const QString &url, const QNetworkCookie &cookie);
    void initDefaultCookie();
};
