#pragma once

#include <QUrl>

namespace tavorin {

/// The document that `url` names, as the engines report it: without its fragment, and "http://host" as "http://host/".
inline QUrl documentOf(const QUrl &url)
{
    QUrl document = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments | QUrl::StripTrailingSlash);
    if (document.path().isEmpty() && !document.host().isEmpty())
        document.setPath(QStringLiteral("/"));
    return document;
}

inline bool isSameDocument(const QUrl &a, const QUrl &b)
{
    return documentOf(a) == documentOf(b);
}

} // namespace tavorin
