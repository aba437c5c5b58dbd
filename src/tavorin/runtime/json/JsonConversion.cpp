#include "JsonConversion_p.h"

#include <jsoncpp/json/writer.h>

namespace tavorin::json {
namespace {

constexpr int kPlainTextDigits = 6;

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
    Json::FastWriter writer;
    writer.omitEndingLineFeed();
    return QString::fromStdString(writer.write(value));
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
