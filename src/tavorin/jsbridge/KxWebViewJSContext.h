#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QObject>
#include <QVariant>

#include <jsoncpp/json/value.h>

#include <memory>

namespace tavorin::jsbridge {
class CallText;
}

/// One call from a page: its input, and the result that the called slot fills in.
///
/// The input is a JSON object with "method", the arguments in "params", and in "callback" the name of the page function
/// that is to get the result. Reading never fails: an input that is no object has no members. A context ends with the
/// slot that it was given to, so a slot that answers later keeps a copy. The input is read as it is asked for, so one
/// context is read by one thread at a time; a copy may go to another thread.
class TAVORIN_EXPORT KxWebViewJSContext : public QObject
{
    Q_OBJECT

public:
    KxWebViewJSContext();
    /// Copies the call with its properties.
    ///@{
    KxWebViewJSContext(const KxWebViewJSContext &other);
    KxWebViewJSContext &operator=(const KxWebViewJSContext &other);
    ///@}
    ~KxWebViewJSContext() override;

    /// False, and the input is left empty, when `json` is not JSON.
    bool parse(const QString &json);
    /// Makes the input of a call from native code, with `arguments` at its top level. Always true.
    bool parse(const QString &method, const QString &callback, const QMap<QString, QString> &arguments);

    /// A top-level member of the input, converted as JsonHelper does; `defaultValue` when it is missing or null.
    [[nodiscard]] QVariant getValue(const QString &key, const QVariant &defaultValue = {}) const;
    /// The member as JsonHelper::convertJsonValueToString() gives it.
    [[nodiscard]] QString getJsonValue(const QString &key) const;
    /// Empty unless the member is an object.
    [[nodiscard]] QVariantMap getMap(const QString &key) const;
    /// Empty unless the member is an array.
    [[nodiscard]] QVariantList getArray(const QString &key) const;
    /// All top-level members but "method".
    [[nodiscard]] QVariantMap convertToMap() const;

    /// Named values of this call. Unlike QObject's properties, which they hide, they are copied with it.
    [[nodiscard]] QVariant property(const char *name) const;
    /// Sets a property of the call.
    void setProperty(const char *name, const QVariant &value);

    /// The property "isResultBase64", true at first: whether the page gets the result in Base64.
    [[nodiscard]] bool isResultBase64() const;
    /// Sets the property "isResultBase64".
    void setIsResultBase64(bool isBase64);
    /// The property "isDefaultPublishResult", false at first: whether the page is answered at once although the slot
    /// wrote nothing.
    [[nodiscard]] bool isDefaultPublishResult() const;
    /// Sets the property "isDefaultPublishResult".
    void setDefaultPublishResult(bool publish);

    /// What the page gets. The bridge sets "callstatus" to "ok" before it calls the slot.
    Json::Value result;

private:
    /// The input as jsoncpp's value, which it reads from the call's text when it is first asked for.
    [[nodiscard]] const Json::Value &input() const;
    [[nodiscard]] const Json::Value &member(const QString &key) const;

    /// The member that holds the property `name`, if it has one.
    [[nodiscard]] static QVariant KxWebViewJSContext::*ownProperty(const char *name);

    /// The call as its text, while that was read without jsoncpp.
    std::shared_ptr<const tavorin::jsbridge::CallText> m_text;
    mutable Json::Value m_input;
    QMap<QByteArray, QVariant> m_properties;
    // Every call reads these two, so they have places of their own.
    QVariant m_isResultBase64;
    QVariant m_isDefaultPublishResult;
};

Q_DECLARE_METATYPE(KxWebViewJSContext)
