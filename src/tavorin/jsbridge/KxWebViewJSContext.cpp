#include "KxWebViewJSContext.h"

#include <tavorin/runtime/json/JsonHelper.h>

namespace {

constexpr char kIsResultBase64[] = "isResultBase64";
constexpr char kIsDefaultPublishResult[] = "isDefaultPublishResult";

} // namespace

KxWebViewJSContext::KxWebViewJSContext()
{
    setIsResultBase64(true);
}

KxWebViewJSContext::KxWebViewJSContext(const KxWebViewJSContext &other)
    : QObject()
    , result(other.result)
    , m_input(other.m_input)
    , m_properties(other.m_properties)
{
}

KxWebViewJSContext &KxWebViewJSContext::operator=(const KxWebViewJSContext &other)
{
    result = other.result;
    m_input = other.m_input;
    m_properties = other.m_properties;
    return *this;
}

KxWebViewJSContext::~KxWebViewJSContext() = default;

bool KxWebViewJSContext::parse(const QString &json)
{
    if (JsonHelper::parseJsonString(m_input, json))
        return true;
    // The reader keeps the members that came before the fault, and "callback" may be one of them.
    m_input = {};
    return false;
}

bool KxWebViewJSContext::parse(const QString &method, const QString &callback, const QMap<QString, QString> &arguments)
{
    m_input = {};
    m_input["method"] = method.toStdString();
    m_input["callback"] = callback.toStdString();
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument)
        m_input[argument.key().toStdString()] = argument.value().toStdString();
    return true;
}

const Json::Value &KxWebViewJSContext::member(const QString &key) const
{
    // jsoncpp throws when asked for a member of anything but an object.
    if (!m_input.isObject())
        return Json::Value::nullSingleton();
    const QByteArray name = key.toUtf8();
    const Json::Value *found = m_input.find(name.begin(), name.end());
    return found ? *found : Json::Value::nullSingleton();
}

QVariant KxWebViewJSContext::getValue(const QString &key, const QVariant &defaultValue) const
{
    const Json::Value &value = member(key);
    return value.isNull() ? defaultValue : JsonHelper::jsonValueToVariant(value, defaultValue);
}

QString KxWebViewJSContext::getJsonValue(const QString &key) const
{
    return JsonHelper::convertJsonValueToString(member(key));
}

QVariantMap KxWebViewJSContext::getMap(const QString &key) const
{
    return JsonHelper::jsonValueToVariantMap(member(key));
}

QVariantList KxWebViewJSContext::getArray(const QString &key) const
{
    return getValue(key).toList();
}

QVariantMap KxWebViewJSContext::convertToMap() const
{
    QVariantMap map;
    if (!m_input.isObject())
        return map;
    for (const std::string &name : m_input.getMemberNames()) {
        const QString key = QString::fromStdString(name);
        if (name != "method")
            map.insert(key, getValue(key));
    }
    return map;
}

QVariant KxWebViewJSContext::property(const char *name) const
{
    return m_properties.value(name);
}

void KxWebViewJSContext::setProperty(const char *name, const QVariant &value)
{
    m_properties.insert(name, value);
}

bool KxWebViewJSContext::isResultBase64() const
{
    return property(kIsResultBase64).toBool();
}

void KxWebViewJSContext::setIsResultBase64(bool isBase64)
{
    setProperty(kIsResultBase64, isBase64);
}

bool KxWebViewJSContext::isDefaultPublishResult() const
{
    return property(kIsDefaultPublishResult).toBool();
}

void KxWebViewJSContext::setDefaultPublishResult(bool publish)
{
    setProperty(kIsDefaultPublishResult, publish);
}

#include "moc_KxWebViewJSContext.cpp"
