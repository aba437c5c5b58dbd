/*
 * Tests file names against one search text, ignoring case, in one of two ways. The constructor
 * lowers an ASCII text once, and match() then compares ASCII names byte by byte, building a
 * QString only for those that hold it. If the text or the name goes beyond ASCII, the name is
 * decoded first and QString compares.
 */
#include "NameMatch.h"

#include <QFile>

#include <algorithm>

namespace tavorin::tamlofind {
namespace {

constexpr unsigned char kFirstNonAscii = 0x80;

bool isAscii(std::string_view bytes)
{
    // The cast matters where char is signed: byte 0xC3 would be negative there and pass as ASCII.
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < kFirstNonAscii; });
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

/// Whether `name` holds `lowerText`, both ASCII, ignoring the case of `name`.
bool containsAscii(std::string_view name, std::string_view lowerText)
{
    // Must precede the unsigned subtraction: a 3-byte name and a 5-byte text would wrap `last` to
    // a huge number.
    if (lowerText.size() > name.size())
        return false;
    // The last start that leaves room for the text: "txt" in "report.txt" gives 10 - 3 = 7, where
    // it matches.
    const std::size_t last = name.size() - lowerText.size();
    for (std::size_t start = 0; start <= last; ++start) {
        if (asciiLower(name[start]) != lowerText.front())
            continue;
        std::size_t i = 1;
        while (i < lowerText.size() && asciiLower(name[start + i]) == lowerText[i])
            ++i;
        if (i == lowerText.size())
            return true;
    }
    return false;
}

} // namespace

NameMatch::NameMatch(const QString &text)
    : m_text(text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < kFirstNonAscii; })) {
        std::string lower = text.toLatin1().toStdString();
        std::transform(lower.begin(), lower.end(), lower.begin(), asciiLower);
        m_asciiText = std::move(lower);
    }
}

std::optional<QString> NameMatch::match(std::string_view name) const
{
    // An empty text counts as ASCII too, and containsAscii() calls front(), which needs at least
    // one character.
    if (m_text.isEmpty())
        return std::nullopt;
    if (m_asciiText && isAscii(name)) {
        if (!containsAscii(name, *m_asciiText))
            return std::nullopt;
        return QString::fromLatin1(name.data(), qsizetype(name.size()));
    }
    // Beyond ASCII, case has Unicode's rules (U+212A, the Kelvin sign, is a "k"), so the name is decoded first.
    QString decoded = QFile::decodeName(QByteArray::fromRawData(name.data(), qsizetype(name.size())));
    if (!decoded.contains(m_text, Qt::CaseInsensitive))
        return std::nullopt;
    return decoded;
}

} // namespace tavorin::tamlofind
