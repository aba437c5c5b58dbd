#include "PageInput_p.h"

#include <QRegularExpression>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace tavorin::jsbridge {
namespace {

template<typename Char>
bool isLineBreak(Char c)
{
    return c == Char('\r') || c == Char('\n') || c == Char('\0');
}

} // namespace

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

bool hasLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak<QChar>);
}

bool hasLineBreak(const QByteArray &text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak<char>);
}

bool isCallbackName(QStringView name)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A[A-Za-z_$][A-Za-z0-9_$]*(\[[0-9]+\])?(\.[A-Za-z_$][A-Za-z0-9_$]*(\[[0-9]+\])?)*\z)"),
        QRegularExpression::DontCaptureOption);
    return pattern.match(name.toString()).hasMatch();
}

int pagePixels(const QVariant &value)
{
    return int(std::clamp<qlonglong>(value.toLongLong(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

} // namespace tavorin::jsbridge
