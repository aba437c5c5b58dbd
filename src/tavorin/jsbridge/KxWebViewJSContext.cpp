#include "KxWebViewJSContext.h"

#include <tavorin/runtime/json/JsonHelper.h>

#include <QVarLengthArray>

#include <algorithm>

namespace {

constexpr char kIsResultBase64[] = "isResultBase64";
constexpr char kIsDefaultPublishResult[] = "isDefaultPublishResult";
/// Member names up to this length are converted on the stack.
constexpr int kShortName = 64;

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
    , m_isResultBase64(other.m_isResultBase64)
    , m_isDefaultPublishResult(other.m_isDefaultPublishResult)
{
}

KxWebViewJSContext &KxWebViewJSContext::operator=(const KxWebViewJSContext &other)
{
    result = other.result;
    m_input = other.m_input;
    m_properties = other.m_properties;
    m_isResultBase64 = other.m_isResultBase64;
    m_isDefaultPublishResult = other.m_isDefaultPublishResult;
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
    const Json::Value *found = nullptr;
    const auto isAscii = [](QChar unit) { return unit.unicode() < 0x80; };
    if (key.size() <= kShortName && std::ranges::all_of(key, isAscii)) {
        QVarLengthArray<char, kShortName> name(key.size());
        std::ranges::transform(key, name.begin(), [](QChar unit) { return char(unit.unicode()); });
        found = m_input.find(name.begin(), name.end());
    } else {
        const QByteArray name = key.toUtf8();
        found = m_input.find(name.begin(), name.end());
    }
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

QVariant KxWebViewJSContext::*KxWebViewJSContext::ownProperty(const char *name)
{
    if (qstrcmp(name, kIsResultBase64) == 0)
        return &KxWebViewJSContext::m_isResultBase64;
    if (qstrcmp(name, kIsDefaultPublishResult) == 0)
        return &KxWebViewJSContext::m_isDefaultPublishResult;
    return nullptr;
}

QVariant KxWebViewJSContext::property(const char *name) const
{
    if (const auto own = ownProperty(name))
        return this->*own;
    return m_properties.value(name);
}

void KxWebViewJSContext::setProperty(const char *name, const QVariant &value)
{
    if (const auto own = ownProperty(name))
        this->*own = value;
    else
        m_properties.insert(name, value);
}

bool KxWebViewJSContext::isResultBase64() const
{
    return m_isResultBase64.toBool();
}

void KxWebViewJSContext::setIsResultBase64(bool isBase64)
{
    m_isResultBase64 = isBase64;
}

bool KxWebViewJSContext::isDefaultPublishResult() const
{
    return m_isDefaultPublishResult.toBool();
}

void KxWebViewJSContext::setDefaultPublishResult(bool publish)
{
    m_isDefaultPublishResult = publish;
}

#include "moc_KxWebViewJSContext.cpp"
