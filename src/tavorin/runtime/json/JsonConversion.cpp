#include "JsonConversion_p.h"

#include <tavorin/platform/LargePages.h>

#include <jsoncpp/json/writer.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin::json {
namespace {

constexpr int kPlainTextDigits = 6;
/// jsoncpp copies a string several times as it writes it, which shows once it holds a file: a member's string of at
/// least this length is put into the text by serialize() itself, as jsoncpp would write it.
constexpr std::ptrdiff_t kLongString = 64 * 1024;
/// Stands for such a string while jsoncpp writes the rest. Its control character is escaped in what jsoncpp writes.
constexpr char kStandIn[] = "\x01long";
constexpr char kWrittenStandIn[] = "\"\\u0001long";
/// The longest text whose buffer a thread's writer keeps for the next one.
constexpr std::size_t kKeptTextSize = 4096;

std::string written(const Json::Value &value)
{
    // A writer keeps the buffer that it grew, so that a short text needs no new one. One that wrote a long text goes,
    // so that no thread holds on to that much memory.
    thread_local std::optional<Json::FastWriter> writer;
    if (!writer) {
        writer.emplace();
        writer->omitEndingLineFeed();
    }
    std::string text = writer->write(value);
    if (text.size() > kKeptTextSize)
        writer.reset();
    return text;
}

std::string_view bytesOf(const Json::Value &value)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    value.getString(&begin, &end);
    return {begin, std::size_t(end - begin)};
}

bool isLongString(const Json::Value &value)
{
    return value.isString() && std::ssize(bytesOf(value)) >= kLongString;
}

/// Whether jsoncpp writes the bytes between its quotes as they stand: printable ASCII but the quote and the
/// backslash, as Base64 is. In blocks of a fixed size and without a branch, so that the compiler tests a whole block
/// at once.
bool isPlain(std::string_view bytes)
{
    constexpr std::size_t kBlock = 32;
    constexpr unsigned char kFirstPrintable = ' ';
    constexpr unsigned char kPrintableCount = 0x7f - kFirstPrintable;
    const auto isSpecial = [](char byte) {
        const auto unit = static_cast<unsigned char>(byte);
        return unsigned(static_cast<unsigned char>(unit - kFirstPrintable) >= kPrintableCount) | unsigned(unit == '"')
            | unsigned(unit == '\\');
    };
    unsigned special = 0;
    std::size_t at = 0;
    for (; at + kBlock <= bytes.size() && special == 0; at += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i)
            special |= isSpecial(bytes[at + i]);
    }
    for (; at < bytes.size(); ++at)
        special |= isSpecial(bytes[at]);
    return special == 0;
}

/// The text of an object, in which jsoncpp writes all but the long plain strings of its members. Null when there are
/// none, or when a stand-in cannot be told from the text of another value.
QString withLongStrings(const Json::Value &object)
{
    Json::Value rest(Json::objectValue);
    std::vector<std::string_view> longStrings;
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (isLongString(*member) && isPlain(bytesOf(*member))) {
            rest[member.name()] = kStandIn + std::to_string(longStrings.size());
            longStrings.push_back(bytesOf(*member));
        } else {
            rest[member.name()] = *member;
        }
    }
    if (longStrings.empty())
        return {};
    const std::string text = written(rest);

    std::size_t size = text.size();
    for (const std::string_view bytes : longStrings)
        size += bytes.size();
    if (size > std::size_t(std::numeric_limits<int>::max()))
        return {};
    QString result;
    platform::reserveLarge(result, int(size));
    // The members are written in the order in which they were visited.
    std::size_t from = 0;
    for (std::size_t index = 0; index < longStrings.size(); ++index) {
        const std::string standIn = kWrittenStandIn + std::to_string(index) + '"';
        const std::size_t at = text.find(standIn, from);
        if (at == std::string::npos || text.find(standIn, at + 1) != std::string::npos)
            return {};
        result += QString::fromUtf8(text.data() + from, int(at - from));
        result += u'"';
        result += QLatin1String(longStrings[index].data(), int(longStrings[index].size()));
        result += u'"';
        from = at + standIn.size();
    }
    result += QString::fromUtf8(text.data() + from, int(text.size() - from));
    return result;
}

QString fromUtf8(const char *begin, const char *end)
{
    return QString::fromUtf8(begin, int(end - begin));
}

QString stringOf(const Json::Value &value)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    value.getString(&begin, &end);
    return fromUtf8(begin, end);
}

QVariant unsignedToVariant(const Json::Value &value, Dialect dialect)
{
    // The reader makes everything above 2^31 unsigned, but handlers expect one type for all that fits it.
    if (value.isInt64() || dialect == Dialect::ConvertJsonHelper)
        return qlonglong(value.asUInt64());
    return qulonglong(value.asUInt64());
}

QVariantList toVariantList(const Json::Value &array, Dialect dialect)
{
    QVariantList list;
    list.reserve(int(array.size()));
    // By index, since an array that was filled out of order has gaps that its iterators skip.
    for (Json::ArrayIndex index = 0; index < array.size(); ++index)
        list.append(toVariant(array[index], dialect));
    return list;
}

Json::Value fromVariantList(const QVariantList &list, Dialect dialect)
{
    Json::Value array(Json::arrayValue);
    for (const QVariant &element : list)
        array.append(fromVariant(element, dialect));
    return array;
}

} // namespace

QString serialize(const Json::Value &value)
{
    if (value.isObject() && std::any_of(value.begin(), value.end(), isLongString)) {
        if (QString text = withLongStrings(value); !text.isNull())
            return text;
    }
    return QString::fromStdString(written(value));
}

QString toPlainText(const Json::Value &value)
{
    switch (value.type()) {
    case Json::intValue:
        return QString::number(value.asInt64());
    case Json::uintValue:
        return QString::number(value.asUInt64());
    case Json::realValue:
        return QString::number(value.asDouble(), 'g', kPlainTextDigits);
    case Json::stringValue:
        return stringOf(value);
    case Json::booleanValue:
    case Json::objectValue:
        return serialize(value);
    case Json::nullValue:
    case Json::arrayValue:
        break;
    }
    return {};
}

QVariant toVariant(const Json::Value &value, Dialect dialect)
{
    switch (value.type()) {
    case Json::intValue:
        return qlonglong(value.asInt64());
    case Json::uintValue:
        return unsignedToVariant(value, dialect);
    case Json::realValue:
        return value.asDouble();
    case Json::stringValue:
        return stringOf(value);
    case Json::booleanValue:
        return value.asBool();
    case Json::arrayValue:
        return toVariantList(value, dialect);
    case Json::objectValue:
        return toVariantMap(value, dialect);
    case Json::nullValue:
        break;
    }
    return QString();
}

QVariantMap toVariantMap(const Json::Value &value, Dialect dialect)
{
    QVariantMap map;
    if (!value.isObject())
        return map;
    for (auto member = value.begin(); member != value.end(); ++member) {
        const char *nameEnd = nullptr;
        const char *name = member.memberName(&nameEnd);
        map.insert(fromUtf8(name, nameEnd), toVariant(*member, dialect));
    }
    return map;
}

Json::Value fromVariant(const QVariant &value, Dialect dialect)
{
    const bool takesAllNumbers = dialect == Dialect::ConvertJsonHelper;
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::UInt:
        return value.toUInt();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::LongLong:
        return takesAllNumbers ? Json::Value(Json::Int64(value.toLongLong())) : Json::Value();
    case QMetaType::ULongLong:
        return takesAllNumbers ? Json::Value(Json::UInt64(value.toULongLong())) : Json::Value();
    case QMetaType::Float:
        return takesAllNumbers ? Json::Value(value.toDouble()) : Json::Value();
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QVariantList:
        return fromVariantList(value.toList(), dialect);
    case QMetaType::QVariantMap:
        return fromVariantMap(value.toMap(), dialect);
    default:
        return {};
    }
}

Json::Value fromVariantMap(const QVariantMap &map, Dialect dialect)
{
    Json::Value object;
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        object[entry.key().toStdString()] = fromVariant(entry.value(), dialect);
    return object;
}

} // namespace tavorin::json
