#include "ScriptText.h"

namespace tavorin {
namespace {

constexpr int kHexadecimal = 16;
constexpr int kDigitsOfEscape = 4;

/// The two separators end a line in a script. Half a surrogate pair would not survive an engine that takes UTF-8.
bool needsCodeEscape(QChar unit)
{
    return unit < u' ' || unit == QChar::LineSeparator || unit == QChar::ParagraphSeparator || unit.isSurrogate();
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
    for (const QChar *unit = text.begin(); unit != text.end(); ++unit) {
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
