#pragma once

#include <QHash>
#include <QString>

class KxWebViewJSContext;
class QObject;

/// The slots that pages call by name: those that take a KxWebViewJSContext& and nothing else.
namespace tavorin::jsbridge {

/// Where the page slots of one object are. The class of an object never changes, so each name is looked up once, and
/// the object keeps this as long as it lives. Only names that were found are kept: a page cannot make it grow.
class PageSlots
{
public:
    /// `name` comes from a page and may be anything.
    [[nodiscard]] bool has(const QObject &target, const QString &name);
    void call(QObject &target, const QString &name, KxWebViewJSContext &context);

private:
    struct Found
    {
        /// The slot that has() means. Calls go to the method that QMetaObject::invokeMethod() would find, which is
        /// a signal or an invokable method where a subclass declares one with the same signature.
        bool isSlot = false;
        int methodIndex = -1;
    };

    [[nodiscard]] const Found *find(const QObject &target, const QString &name);
    const Found &remember(const QString &name, Found found);

    QHash<QString, Found> m_found;
    /// The name found last, since a call asks has() and then call() for the same one.
    QString m_lastName;
    Found m_last;
};

/// The text of a call that came in Base64.
[[nodiscard]] QString decodeCall(const QString &base64);

} // namespace tavorin::jsbridge
