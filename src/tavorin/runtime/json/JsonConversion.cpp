#include "JsonConversion_p.h"

#include <tavorin/platform/LargePages.h>
#include <tavorin/platform/Unicode.h>

#include <jsoncpp/json/writer.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavorin::json {
namespace {

constexpr int kPlainTextDigits = 6;
/// A string of at least this length, which may hold a file, goes into the text once, when the text is put together.
constexpr std::size_t kLongString = 64 * 1024;
/// The longest text whose buffer a thread's writer keeps for the next one.
constexpr std::size_t kKeptTextSize = 4096;
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kFirstWide = 0x80;
constexpr char32_t kFirstAstral = 0x10000;
/// Past the first plane, a code point is written as two escapes, of the high and the low surrogate.
constexpr char32_t kHighSurrogates = 0xd800;
constexpr char32_t kLowSurrogates = 0xdc00;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogateMask = (1 << kSurrogateBits) - 1;

std::string writtenByJsoncpp(const Json::Value &value)
{
    Json::FastWriter writer;
    writer.omitEndingLineFeed();
    return writer.write(value);
}

std::string_view bytesOf(const Json::Value &value)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    value.getString(&begin, &end);
    return {begin, std::size_t(end - begin)};
}

/// Whether jsoncpp writes the bytes between its quotes as they stand: printable ASCII but the quote and the
/// backslash, as Base64 is. In blocks of a fixed size and without a branch, so that the compiler tests a whole block
/// at once.
bool isPlain(std::string_view bytes)
{
    constexpr std::size_t kBlock = 32;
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
    // The rest, which is all of most names and values, is looked up.
    static constexpr auto kSpecial = [isSpecial] {
        std::array<unsigned char, std::numeric_limits<unsigned char>::max() + 1> special{};
        for (std::size_t byte = 0; byte < special.size(); ++byte)
            special[byte] = isSpecial(char(byte));
        return special;
    }();
    for (; at < bytes.size(); ++at)
        special |= kSpecial[static_cast<unsigned char>(bytes[at])];
    return special == 0;
}

/// Writes values as Json::FastWriter writes them, without its copies: it asks an object for the names of its members
/// and then looks up each one, and it copies each string several times.
class Writer
{
public:
    /// False for a string that is not UTF-8, which only jsoncpp knows how to write.
    [[nodiscard]] bool write(const Json::Value &value);
    [[nodiscard]] QString text() const;
    void clear();

private:
    [[nodiscard]] bool writeString(std::string_view bytes);
    /// A code point of a string, escaped as jsoncpp escapes it.
    void writeEscaped(char32_t code);
    void writeHex(char32_t unit);

    std::string m_text;
    /// Long strings, each with the place in the text where it stands.
    std::vector<std::pair<std::size_t, std::string_view>> m_longStrings;
};

bool Writer::write(const Json::Value &value)
{
    switch (value.type()) {
    case Json::nullValue:
        m_text += "null";
        return true;
    case Json::intValue:
        m_text += std::to_string(value.asLargestInt());
        return true;
    case Json::uintValue:
        m_text += std::to_string(value.asLargestUInt());
        return true;
    case Json::realValue:
        m_text += Json::valueToString(value.asDouble());
        return true;
    case Json::stringValue:
        return writeString(bytesOf(value));
    case Json::booleanValue:
        m_text += value.asBool() ? "true" : "false";
        return true;
    case Json::arrayValue: {
        // Elements that were never set stand between those that were, as nulls.
        m_text += '[';
        Json::ArrayIndex next = 0;
        const auto end = value.end();
        for (auto element = value.begin(); element != end; ++element) {
            for (; next <= element.index(); ++next) {
                if (next > 0)
                    m_text += ',';
                if (next < element.index())
                    m_text += "null";
            }
            if (!write(*element))
                return false;
        }
        m_text += ']';
        return true;
    }
    case Json::objectValue: {
        m_text += '{';
        const auto end = value.end();
        bool isFirst = true;
        for (auto member = value.begin(); member != end; ++member) {
            if (!std::exchange(isFirst, false))
                m_text += ',';
            const char *nameEnd = nullptr;
            const char *name = member.memberName(&nameEnd);
            if (!writeString({name, std::size_t(nameEnd - name)}))
                return false;
            m_text += ':';
            if (!write(*member))
                return false;
        }
        m_text += '}';
        return true;
    }
    }
    return true;
}

bool Writer::writeString(std::string_view bytes)
{
    m_text += '"';
    if (isPlain(bytes)) {
        if (bytes.size() >= kLongString)
            m_longStrings.emplace_back(m_text.size(), bytes);
        else
            m_text += bytes;
        m_text += '"';
        return true;
    }
    for (std::size_t at = 0; at < bytes.size();) {
        const auto unit = static_cast<unsigned char>(bytes[at]);
        if (unit < kFirstWide) {
            writeEscaped(unit);
            ++at;
        } else if (std::string_view rest = bytes.substr(at); const auto code = platform::takeUtf8CodePoint(rest)) {
            writeEscaped(*code);
            at = bytes.size() - rest.size();
        } else {
            return false;
        }
    }
    m_text += '"';
    return true;
}

void Writer::writeEscaped(char32_t code)
{
    switch (code) {
    case '"':
        m_text += "\\\"";
        return;
    case '\\':
        m_text += "\\\\";
        return;
    case '\b':
        m_text += "\\b";
        return;
    case '\f':
        m_text += "\\f";
        return;
    case '\n':
        m_text += "\\n";
        return;
    case '\r':
        m_text += "\\r";
        return;
    case '\t':
        m_text += "\\t";
        return;
    default:
        break;
    }
    if (code >= kFirstPrintable && code < kFirstWide) {
        m_text += char(code);
    } else if (code < kFirstAstral) {
        writeHex(code);
    } else {
        const char32_t offset = code - kFirstAstral;
        writeHex(kHighSurrogates + (offset >> kSurrogateBits));
        writeHex(kLowSurrogates + (offset & kSurrogateMask));
    }
}

void Writer::writeHex(char32_t unit)
{
    constexpr int kDigitBits = 4;
    constexpr int kDigits = 4;
    m_text += "\\u";
    for (int digit = kDigits - 1; digit >= 0; --digit)
        m_text += kHexDigits[(unit >> (digit * kDigitBits)) & 0xf];
}

QString Writer::text() const
{
    std::size_t size = m_text.size();
    for (const auto &[at, bytes] : m_longStrings)
        size += bytes.size();
    if (size > std::size_t(std::numeric_limits<int>::max()))
        return {};
    if (m_longStrings.empty())
        return QString::fromLatin1(m_text.data(), int(size));
    QString text;
    platform::reserveLarge(text, int(size));
    std::size_t from = 0;
    for (const auto &[at, bytes] : m_longStrings) {
        text += QLatin1String(m_text.data() + from, int(at - from));
        text += QLatin1String(bytes.data(), int(bytes.size()));
        from = at;
    }
    text += QLatin1String(m_text.data() + from, int(m_text.size() - from));
    return text;
}

void Writer::clear()
{
    // A writer keeps the buffer that it grew, so that a short text needs no new one, but no thread holds on to that of
    // a long text.
    if (m_text.capacity() > kKeptTextSize)
        m_text = std::string();
    m_text.clear();
    m_longStrings.clear();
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
    thread_local Writer writer;
    writer.clear();
    // Its text is ASCII, as jsoncpp escapes all else.
    if (writer.write(value))
        return writer.text();
    return QString::fromStdString(writtenByJsoncpp(value));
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
