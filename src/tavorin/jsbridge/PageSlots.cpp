#include "PageSlots_p.h"

#include <QMetaMethod>
#include <QObject>

#include <algorithm>

namespace tavorin::jsbridge {
namespace {

constexpr char kContextType[] = "KxWebViewJSContext&";

bool isNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

QGenericArgument contextArgument(KxWebViewJSContext &context)
{
    return QGenericArgument(kContextType, &context);
}

} // namespace

const PageSlots::Found *PageSlots::find(const QObject &target, const QString &name)
{
    if (!m_lastName.isNull() && name == m_lastName)
        return &m_last;
    // With a parenthesis and a U+0000 a name could bring a signature of its own, such as that of deleteLater().
    if (!std::ranges::all_of(name, isNameCharacter))
        return nullptr;
    if (const auto known = m_found.constFind(name); known != m_found.cend())
        return &remember(known.key(), *known);

    // Such a signature is normalised already, so this is all that QMetaObject::invokeMethod() looks for.
    const QByteArray signature = name.toLatin1() + '(' + kContextType + ')';
    const QMetaObject *meta = target.metaObject();
    const Found found{meta->indexOfSlot(signature.constData()) >= 0, meta->indexOfMethod(signature.constData())};
    if (!found.isSlot && found.methodIndex < 0)
        return nullptr;
    m_found.insert(name, found);
    return &remember(name, found);
}

const PageSlots::Found &PageSlots::remember(const QString &name, Found found)
{
    m_lastName = name;
    m_last = found;
    return m_last;
}

bool PageSlots::has(const QObject &target, const QString &name)
{
    const Found *found = find(target, name);
    return found && found->isSlot;
}

void PageSlots::call(QObject &target, const QString &name, KxWebViewJSContext &context)
{
    if (const Found *found = find(target, name); found && found->methodIndex >= 0) {
        // What QMetaMethod::invoke() comes to once it has matched the argument, which find() did by the signature.
        void *arguments[] = {nullptr, &context};
        QMetaObject::metacall(&target, QMetaObject::InvokeMetaMethod, found->methodIndex, arguments);
        return;
    }
    // A name that no method serves takes the general road, which warns of it.
    QMetaObject::invokeMethod(&target, name.toLatin1().constData(), Qt::DirectConnection, contextArgument(context));
}

QString decodeCall(const QString &base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toUtf8()));
}

} // namespace tavorin::jsbridge
