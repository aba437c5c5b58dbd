#include "PageSlots_p.h"

#include <QObject>

#include <algorithm>

namespace tavorin::jsbridge {
namespace {

bool isNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

} // namespace

bool hasPageSlot(const QObject &target, const QString &name)
{
    // With a parenthesis and a U+0000 a name could bring a signature of its own, such as that of deleteLater().
    if (!std::ranges::all_of(name, isNameCharacter))
        return false;
    const QByteArray signature = name.toLatin1() + "(KxWebViewJSContext&)";
    return target.metaObject()->indexOfSlot(signature.constData()) >= 0;
}

void callPageSlot(QObject &target, const QString &name, KxWebViewJSContext &context)
{
    QMetaObject::invokeMethod(&target, name.toLatin1().constData(), Qt::DirectConnection,
                              QGenericArgument("KxWebViewJSContext&", &context));
}

QString decodeCall(const QString &base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toUtf8()));
}

} // namespace tavorin::jsbridge
