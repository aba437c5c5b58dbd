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
    literal += u'\'';
    for (const QChar unit : text) {
        if (needsCodeEscape(unit)) {
            literal += QLatin1String("\\u");
            literal += QString::number(unit.unicode(), kHexadecimal).rightJustified(kDigitsOfEscape, u'0');
            continue;
        }
        if (unit == u'\'' || unit == u'\\')
            literal += u'\\';
        literal += unit;
    }
    literal += u'\'';
    return literal;
}

} // namespace tavorin
