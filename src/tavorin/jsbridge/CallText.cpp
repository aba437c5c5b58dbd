#include "CallText_p.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace tavorin::jsbridge {
namespace {

/// Deeper calls go to jsoncpp, which refuses those deeper than it can read.
constexpr int kMostDepth = 64;
constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kByteOrderMark = 0xfeff;
constexpr int kEscapeDigits = 4;
constexpr int kHexadecimal = 16;
/// Numbers that long are read on the stack.
constexpr int kShortNumber = 64;

bool isDigit(QChar unit)
{
    return unit >= u'0' && unit <= u'9';
}

/// A number as jsoncpp reads it: a whole number that fits 64 bits as one, all others as a double.
struct Number
{
    enum { Negative, Positive, Real } kind = Real;
    quint64 magnitude = 0;
    double real = 0;
};

/// Reads the JSON at a place of the text. Until it has gone through a value it checks it, as read() does; then the
/// same value can be converted with no further check.
class Reader
{
public:
    Reader(const QChar *at, const QChar *end)
        : m_at(at)
        , m_end(end)
    {
    }

    [[nodiscard]] const QChar *at() const { return m_at; }
    [[nodiscard]] bool isAtEnd() const { return m_at == m_end; }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == u' ' || *m_at == u'\n' || *m_at == u'\r' || *m_at == u'\t'))
            ++m_at;
    }

    bool take(char16_t unit)
    {
        if (m_at == m_end || *m_at != unit)
            return false;
        ++m_at;
        return true;
    }

    /// Checks a value and goes past it.
    [[nodiscard]] std::optional<CallText::Kind> skipValue(int depth);
    /// Checks a string and goes past it. `isEscaped` tells whether it has an escape.
    [[nodiscard]] bool skipString(bool *isEscaped = nullptr);

    /// Converts the value that starts here, which was checked.
    [[nodiscard]] QVariant value();
    [[nodiscard]] QString string();

private:
    [[nodiscard]] bool skipWord(QLatin1String word);
    [[nodiscard]] std::optional<Number> number();
    [[nodiscard]] std::optional<char16_t> hexEscape();
    /// The value of the escape after a backslash; the low half of a pair goes to `low`.
    [[nodiscard]] std::optional<char16_t> escape(char16_t *low);

    const QChar *m_at;
    const QChar *m_end;
};

std::optional<CallText::Kind> Reader::skipValue(int depth)
{
    using Kind = CallText::Kind;
    if (m_at == m_end)
        return std::nullopt;
    switch (m_at->unicode()) {
    case u'"':
        return skipString() ? std::optional(Kind::String) : std::nullopt;
    case u't':
        return skipWord(QLatin1String("true")) ? std::optional(Kind::Boolean) : std::nullopt;
    case u'f':
        return skipWord(QLatin1String("false")) ? std::optional(Kind::Boolean) : std::nullopt;
    case u'n':
        return skipWord(QLatin1String("null")) ? std::optional(Kind::Null) : std::nullopt;
    case u'[':
    case u'{':
        break;
    default:
        return number() ? std::optional(Kind::Number) : std::nullopt;
    }

    const bool isObject = *m_at == u'{';
    const char16_t close = isObject ? u'}' : u']';
    if (depth >= kMostDepth)
        return std::nullopt;
    ++m_at;
    skipSpace();
    if (take(close))
        return isObject ? Kind::Object : Kind::Array;
    do {
        skipSpace();
        if (isObject) {
            if (!skipString())
                return std::nullopt;
            skipSpace();
            if (!take(u':'))
                return std::nullopt;
            skipSpace();
        }
        if (!skipValue(depth + 1))
            return std::nullopt;
        skipSpace();
    } while (take(u','));
    if (!take(close))
        return std::nullopt;
    return isObject ? Kind::Object : Kind::Array;
}

bool Reader::skipWord(QLatin1String word)
{
    if (m_end - m_at < word.size() || QStringView(m_at, word.size()) != word)
        return false;
    m_at += word.size();
    return true;
}

std::optional<Number> Reader::number()
{
    const QChar *begin = m_at;
    const bool isNegative = take(u'-');
    const QChar *digits = m_at;
    // JSON's own form: no leading zero, no sign but the minus, digits on both sides of the point.
    if (take(u'0')) {
    } else if (m_at != m_end && isDigit(*m_at)) {
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
    } else {
        return std::nullopt;
    }
    const QChar *digitsEnd = m_at;
    bool isReal = false;
    for (const char16_t part : {u'.', u'e'}) {
        if (m_at == m_end || m_at->toLower() != part)
            continue;
        ++m_at;
        if (part == u'e' && m_at != m_end && (*m_at == u'+' || *m_at == u'-'))
            ++m_at;
        if (m_at == m_end || !isDigit(*m_at))
            return std::nullopt;
        while (m_at != m_end && isDigit(*m_at))
            ++m_at;
        isReal = true;
    }

    Number number;
    if (!isReal) {
        bool fits = true;
        for (const QChar *digit = digits; digit != digitsEnd && fits; ++digit) {
            constexpr quint64 kBase = 10;
            fits = !__builtin_mul_overflow(number.magnitude, kBase, &number.magnitude)
                && !__builtin_add_overflow(number.magnitude, quint64(digit->unicode() - u'0'), &number.magnitude);
        }
        constexpr quint64 kLeastMagnitude = quint64(std::numeric_limits<qint64>::max()) + 1;
        if (fits && (!isNegative || number.magnitude <= kLeastMagnitude)) {
            number.kind = isNegative ? Number::Negative : Number::Positive;
            return number;
        }
    }
    // jsoncpp reads all other numbers as the C++ library does, which rounds as this does, and refuses those out of
    // range; this refuses those that become zero too.
    QVarLengthArray<char, kShortNumber> ascii(int(m_at - begin));
    std::transform(begin, m_at, ascii.begin(), [](QChar unit) { return char(unit.unicode()); });
    const auto [end, error] = std::from_chars(ascii.begin(), ascii.end(), number.real);
    if (error != std::errc() || end != ascii.end() || !std::isfinite(number.real))
        return std::nullopt;
    return number;
}

std::optional<char16_t> Reader::hexEscape()
{
    constexpr int kLetterDigits = 10;
    if (m_end - m_at < kEscapeDigits)
        return std::nullopt;
    char16_t code = 0;
    for (const QChar *digit = m_at; digit != m_at + kEscapeDigits; ++digit) {
        const char16_t letter = digit->toLower().unicode();
        if (isDigit(*digit))
            code = code * kHexadecimal + (digit->unicode() - u'0');
        else if (letter >= u'a' && letter <= u'f')
            code = code * kHexadecimal + (letter - u'a' + kLetterDigits);
        else
            return std::nullopt;
    }
    m_at += kEscapeDigits;
    return code;
}

std::optional<char16_t> Reader::escape(char16_t *low)
{
    if (m_at == m_end)
        return std::nullopt;
    switch ((m_at++)->unicode()) {
    case u'"':
        return u'"';
    case u'\\':
        return u'\\';
    case u'/':
        return u'/';
    case u'b':
        return u'\b';
    case u'f':
        return u'\f';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    case u'u':
        break;
    default:
        return std::nullopt;
    }
    const std::optional<char16_t> code = hexEscape();
    if (!code || *code == 0 || QChar::isLowSurrogate(*code))
        return std::nullopt;
    if (QChar::isHighSurrogate(*code)) {
        if (!take(u'\\') || !take(u'u'))
            return std::nullopt;
        const std::optional<char16_t> second = hexEscape();
        if (!second || !QChar::isLowSurrogate(*second))
            return std::nullopt;
        *low = *second;
    }
    return code;
}

bool Reader::skipString(bool *isEscaped)
{
    if (!take(u'"'))
        return false;
    bool hasEscape = false;
    const QChar *first = m_at;
    // Most of a string is printable ASCII, which needs no check but for its end.
    constexpr char16_t kPastAscii = 0x80;
    static constexpr auto kPlain = [] {
        std::array<bool, kPastAscii> plain{};
        for (char16_t unit = kFirstPrintable; unit < kPastAscii; ++unit)
            plain[unit] = unit != u'"' && unit != u'\\';
        return plain;
    }();
    const auto isPlain = [](char16_t unit) { return unit < kPastAscii && kPlain[unit]; };
    while (m_at != m_end) {
        while (m_at != m_end && isPlain(m_at->unicode()))
            ++m_at;
        if (m_at == m_end)
            break;
        const bool isFirst = m_at == first;
        const char16_t unit = (m_at++)->unicode();
        std::optional<char16_t> code = unit;
        if (unit == u'"') {
            if (isEscaped)
                *isEscaped = hasEscape;
            return true;
        }
        if (unit == u'\\') {
            hasEscape = true;
            char16_t low = 0;
            code = escape(&low);
        } else if (unit < kFirstPrintable || QChar::isLowSurrogate(unit)) {
            code.reset();
        } else if (QChar::isHighSurrogate(unit)) {
            if (m_at == m_end || !m_at->isLowSurrogate())
                code.reset();
            else
                ++m_at;
        }
        // jsoncpp's text is UTF-8, from which Qt drops a byte order mark at the start.
        if (!code || (isFirst && *code == kByteOrderMark))
            return false;
    }
    return false;
}

QString Reader::string()
{
    ++m_at;
    const QChar *begin = m_at;
    while (*m_at != u'"' && *m_at != u'\\')
        ++m_at;
    if (*m_at == u'"')
        return QString(begin, int(m_at++ - begin));

    QString text(begin, int(m_at - begin));
    while (*m_at != u'"') {
        if (*m_at != u'\\') {
            text += *m_at++;
            continue;
        }
        ++m_at;
        char16_t low = 0;
        text += QChar(*escape(&low));
        if (low)
            text += QChar(low);
    }
    ++m_at;
    return text;
}

QVariant Reader::value()
{
    switch (m_at->unicode()) {
    case u'"':
        return string();
    case u't':
        m_at += 4;
        return true;
    case u'f':
        m_at += 5;
        return false;
    case u'n':
        m_at += 4;
        return QString();
    case u'[': {
        ++m_at;
        QVariantList list;
        skipSpace();
        while (!take(u']')) {
            take(u',');
            skipSpace();
            list.append(value());
            skipSpace();
        }
        return list;
    }
    case u'{': {
        ++m_at;
        QVariantMap map;
        skipSpace();
        while (!take(u'}')) {
            take(u',');
            skipSpace();
            const QString name = string();
            skipSpace();
            take(u':');
            skipSpace();
            map.insert(name, value());
            skipSpace();
        }
        return map;
    }
    default:
        break;
    }
    const Number number = *this->number();
    switch (number.kind) {
    case Number::Negative:
        return qlonglong(-number.magnitude);
    case Number::Positive:
        if (number.magnitude > quint64(std::numeric_limits<qint64>::max()))
            return qulonglong(number.magnitude);
        return qlonglong(number.magnitude);
    case Number::Real:
        break;
    }
    return number.real;
}

} // namespace

std::shared_ptr<const CallText> CallText::read(const QString &text)
{
    auto call = std::make_shared<CallText>();
    call->m_text = text;
    Reader reader(text.constData(), text.constData() + text.size());
    reader.skipSpace();
    if (!reader.take(u'{'))
        return nullptr;
    reader.skipSpace();
    if (!reader.take(u'}')) {
        do {
            reader.skipSpace();
            Member member;
            member.nameBegin = int(reader.at() - text.constData());
            if (!reader.skipString(&member.isNameEscaped))
                return nullptr;
            member.nameEnd = int(reader.at() - text.constData());
            reader.skipSpace();
            if (!reader.take(u':'))
                return nullptr;
            reader.skipSpace();
            member.valueBegin = int(reader.at() - text.constData());
            const std::optional<Kind> kind = reader.skipValue(1);
            if (!kind)
                return nullptr;
            member.kind = *kind;
            call->m_members.append(member);
            reader.skipSpace();
        } while (reader.take(u','));
        if (!reader.take(u'}'))
            return nullptr;
    }
    reader.skipSpace();
    return reader.isAtEnd() ? call : nullptr;
}

const CallText::Member *CallText::find(QStringView name) const
{
    for (auto member = m_members.crbegin(); member != m_members.crend(); ++member) {
        // The quotes are part of the place.
        const QStringView written(m_text.constData() + member->nameBegin + 1, member->nameEnd - member->nameBegin - 2);
        if (member->isNameEscaped ? this->name(*member) == name : written == name)
            return &*member;
    }
    return nullptr;
}

QString CallText::name(const Member &member) const
{
    return Reader(m_text.constData() + member.nameBegin, m_text.constData() + member.nameEnd).string();
}

QVariant CallText::value(const Member &member) const
{
    return Reader(m_text.constData() + member.valueBegin, m_text.constData() + m_text.size()).value();
}

} // namespace tavorin::jsbridge
