#include "KxWebViewJSContext.h"

#include <tavorin/jsbridge/CallText_p.h>
#include <tavorin/runtime/json/JsonHelper.h>

#include <QVarLengthArray>

#include <algorithm>

namespace {

constexpr char kIsResultBase64[] = "isResultBase64";
constexpr char kIsDefaultPublishResult[] = "isDefaultPublishResult";
/// Member names up to this length are converted on the stack.
constexpr int kShortName = 64;

} // namespace

using tavorin::jsbridge::CallText;

KxWebViewJSContext::KxWebViewJSContext()
{
    setIsResultBase64(true);
}

KxWebViewJSContext::KxWebViewJSContext(const KxWebViewJSContext &other)
    : QObject()
    , result(other.result)
    , m_text(other.m_text)
    , m_input(other.m_input)
    , m_properties(other.m_properties)
    , m_isResultBase64(other.m_isResultBase64)
    , m_isDefaultPublishResult(other.m_isDefaultPublishResult)
{
}

KxWebViewJSContext &KxWebViewJSContext::operator=(const KxWebViewJSContext &other)
{
    result = other.result;
    m_text = other.m_text;
    m_input = other.m_input;
    m_properties = other.m_properties;
    m_isResultBase64 = other.m_isResultBase64;
    m_isDefaultPublishResult = other.m_isDefaultPublishResult;
    return *this;
}

KxWebViewJSContext::~KxWebViewJSContext() = default;

bool KxWebViewJSContext::parse(const QString &json)
{
    // Most calls need no values but their method, callback and params, and jsoncpp would build all of them.
    if (!m_input.isNull())
        m_input = {};
    m_text = CallText::read(json);
    if (m_text)
        return true;
    if (JsonHelper::parseJsonString(m_input, json))
        return true;
    // The reader keeps the members that came before the fault, and "callback" may be one of them.
    m_input = {};
    return false;
}

bool KxWebViewJSContext::parse(const QString &method, const QString &callback, const QMap<QString, QString> &arguments)
{
    m_text.reset();
    m_input = {};
    m_input["method"] = method.toStdString();
    m_input["callback"] = callback.toStdString();
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument)
        m_input[argument.key().toStdString()] = argument.value().toStdString();
    return true;
}

const Json::Value &KxWebViewJSContext::input() const
{
    // The text was read as an object, so jsoncpp's value is null only until it has been read.
    if (m_text && m_input.isNull())
        JsonHelper::parseJsonString(m_input, m_text->text());
    return m_input;
}

const Json::Value &KxWebViewJSContext::member(const QString &key) const
{
    const Json::Value &input = this->input();
    // jsoncpp throws when asked for a member of anything but an object.
    if (!input.isObject())
        return Json::Value::nullSingleton();
    const Json::Value *found = nullptr;
    const auto isAscii = [](QChar unit) { return unit.unicode() < 0x80; };
    if (key.size() <= kShortName && std::ranges::all_of(key, isAscii)) {
        QVarLengthArray<char, kShortName> name(key.size());
        std::ranges::transform(key, name.begin(), [](QChar unit) { return char(unit.unicode()); });
        found = input.find(name.begin(), name.end());
    } else {
        const QByteArray name = key.toUtf8();
        found = input.find(name.begin(), name.end());
    }
    return found ? *found : Json::Value::nullSingleton();
}

QVariant KxWebViewJSContext::getValue(const QString &key, const QVariant &defaultValue) const
{
    if (m_text) {
        const CallText::Member *member = m_text->find(key);
        return !member || member->kind == CallText::Kind::Null ? defaultValue : m_text->value(*member);
    }
    const Json::Value &value = member(key);
    return value.isNull() ? defaultValue : JsonHelper::jsonValueToVariant(value, defaultValue);
}

QString KxWebViewJSContext::getJsonValue(const QString &key) const
{
    return JsonHelper::convertJsonValueToString(member(key));
}

QVariantMap KxWebViewJSContext::getMap(const QString &key) const
{
    if (m_text) {
        const CallText::Member *member = m_text->find(key);
        return member && member->kind == CallText::Kind::Object ? m_text->value(*member).toMap() : QVariantMap();
    }
    return JsonHelper::jsonValueToVariantMap(member(key));
}

QVariantList KxWebViewJSContext::getArray(const QString &key) const
{
    return getValue(key).toList();
}

QVariantMap KxWebViewJSContext::convertToMap() const
{
    QVariantMap map;
    if (m_text) {
        for (const CallText::Member &member : m_text->members()) {
            const QString name = m_text->name(member);
            if (name != QLatin1String("method"))
                map.insert(name, member.kind == CallText::Kind::Null ? QVariant() : m_text->value(member));
        }
        return map;
    }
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
