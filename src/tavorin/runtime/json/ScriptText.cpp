#include "ScriptText.h"

#include <cstddef>

namespace tavorin {
namespace {

constexpr int kHexadecimal = 16;
constexpr int kDigitsOfEscape = 4;

/// The two separators end a line in a script. Half a surrogate pair would not survive an engine that takes UTF-8.
bool needsCodeEscape(QChar unit)
{
    return unit < u' ' || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator || unit.isSurrogate();
}

/// Printable ASCII but the quote and the backslash, which is what most text is made of. Written without branches, so
/// that the compiler tests a whole block of units at once: pages receive files of megabytes as text.
const QChar *skipPlainAscii(const QChar *from, const QChar *end)
{
    constexpr std::ptrdiff_t kBlock = 16;
    constexpr char16_t kFirstPrintable = u' ';
    constexpr char16_t kPrintableCount = 0x7f - kFirstPrintable;
    const auto isSpecial = [](char16_t unit) {
        return unsigned(char16_t(unit - kFirstPrintable) >= kPrintableCount) | unsigned(unit == u'\'')
            | unsigned(unit == u'\\');
    };
    for (; end - from >= kBlock; from += kBlock) {
        unsigned special = 0;
        for (std::ptrdiff_t i = 0; i < kBlock; ++i)
            special |= isSpecial(from[i].unicode());
        if (special)
            break;
    }
    while (from != end && !isSpecial(from->unicode()))
        ++from;
    return from;
}

} // namespace

QString scriptStringLiteral(QStringView text)
{
    QString literal;
    literal.reserve(int(text.size()) + 2);
    appendScriptStringLiteral(literal, text);
    return literal;
}

void appendScriptStringLiteral(QString &script, QStringView text)
{
    script += u'\'';
    // Runs of characters that need no escape are copied whole.
    const QChar *run = text.begin();
    for (const QChar *unit = skipPlainAscii(run, text.end()); unit != text.end();
         unit = skipPlainAscii(unit + 1, text.end())) {
        const bool needsEscape = needsCodeEscape(*unit);
        if (!needsEscape && *unit != u'\'' && *unit != u'\\')
            continue;
        script.append(run, int(unit - run));
        run = unit + 1;
        if (needsEscape) {
            script += QLatin1String("\\u");
            script += QString::number(unit->unicode(), kHexadecimal).rightJustified(kDigitsOfEscape, u'0');
        } else {
            script += u'\\';
            script += *unit;
        }
    }
    script.append(run, int(text.end() - run));
    script += u'\'';
}

} // namespace tavorin
