#include "IpcMessage_p.h"

#include <tavorin/platform/CommandLine.h>

#include <QJsonDocument>

#include <array>

namespace tavorin::pdfexport {
namespace {

constexpr std::array kSchemaNames = {u"request", u"response"};
constexpr std::array kActionNames = {u"getpage", u"export", u"cancel", u"quit"};

/// Items shorter than this have no room for a key, a separator and a value.
constexpr qsizetype kShortestPair = 4;
constexpr qsizetype kShortestItem = 2;

template<typename Enum, std::size_t Count>
QString nameOf(Enum value, const std::array<const char16_t *, Count> &names)
{
    const auto index = static_cast<std::size_t>(value);
    return index < Count ? QString::fromUtf16(names[index]) : QString();
}

template<typename Enum, std::size_t Count>
Enum valueOf(const QString &name, const std::array<const char16_t *, Count> &names)
{
    for (std::size_t index = 0; index < Count; ++index) {
        if (name == QStringView(names[index]))
            return static_cast<Enum>(index);
    }
    return Enum::Unknown;
}

QString asciiLower(QString text)
{
    for (QChar &character : text) {
        if (character >= u'A' && character <= u'Z')
            character = QChar(character.unicode() + (u'a' - u'A'));
    }
    return text;
}

QString withoutQuotesAtEnds(QStringView value)
{
    while (value.startsWith(u'"'))
        value = value.mid(1);
    while (value.endsWith(u'"'))
        value.chop(1);
    return value.toString();
}

IpcMessage messageWith(const QUuid &uuid, Schema schema, Action action, const QString &params,
                       const QJsonObject &paramsObject)
{
    IpcMessage message{uuid, schema, action, params, {}};
    message.json = {
        {"uuid", uuid.toString(QUuid::WithBraces)},
        {"schema", nameOf(schema, kSchemaNames)},
        {"action", nameOf(action, kActionNames)},
        {"params", paramsObject},
    };
    return message;
}

} // namespace

CommandLineParams::CommandLineParams(QStringView text)
{
    for (const QString &item : platform::splitArguments(text)) {
        if (item.size() < kShortestItem || (!item.startsWith(u'/') && !item.startsWith(u'-')))
            continue;
        qsizetype separator = -1;
        if (item.size() >= kShortestPair) {
            separator = item.indexOf(u'=');
            if (separator < 0)
                separator = item.indexOf(u':');
        }
        if (separator < 0)
            m_values.insert(asciiLower(item.mid(1)), QString());
        else
            m_values.insert(asciiLower(item.mid(1, separator - 1)),
                            withoutQuotesAtEnds(QStringView(item).mid(separator + 1)));
    }
}

QString CommandLineParams::get(const QString &key) const
{
    return m_values.value(asciiLower(key));
}

QJsonObject CommandLineParams::toJson() const
{
    QJsonObject object;
    for (auto value = m_values.cbegin(); value != m_values.cend(); ++value)
        object.insert(value.key(), value.value());
    return object;
}

QString paramsText(const QJsonObject &params)
{
    QString text;
    for (auto member = params.begin(); member != params.end(); ++member)
        text += QStringLiteral(" /%1=\"%2\"").arg(member.key(), member.value().toString());
    return text;
}

IpcMessage buildIpcMessage(const QUuid &uuid, Schema schema, Action action, const QString &params)
{
    return messageWith(uuid, schema, action, params, CommandLineParams(params).toJson());
}

IpcMessage buildIpcMessage(const QUuid &uuid, Schema schema, Action action, const QJsonObject &params)
{
    return messageWith(uuid, schema, action, paramsText(params), params);
}

IpcMessage parseIpcMessage(const QString &text, bool *accepted)
{
    IpcMessage message;
    *accepted = false;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return message;
    const QJsonObject object = document.object();
    for (const char *member : {"uuid", "action", "schema", "params"}) {
        if (!object.contains(QLatin1String(member)))
            return message;
    }

    message.uuid = QUuid(object.value("uuid").toString());
    message.json = object;
    message.schema = valueOf<Schema>(object.value("schema").toString(), kSchemaNames);
    message.action = valueOf<Action>(object.value("action").toString(), kActionNames);
    const QJsonValue params = object.value("params");
    if (params.isObject()) {
        message.params = paramsText(params.toObject());
        *accepted = true;
    }
    return message;
}

QString ipcMessageText(const IpcMessage &message)
{
    return QString::fromUtf8(QJsonDocument(message.json).toJson(QJsonDocument::Compact));
}

} // namespace tavorin::pdfexport
