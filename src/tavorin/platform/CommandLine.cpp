/*
 * Splitting eats a view from the front: each helper takes one name or argument and leaves the view
 * at what follows, and the loop in splitArguments() passes over separators between them. Quoting
 * is the inverse and counts runs of backslashes the same way, so a change to one side needs the
 * matching change to the other.
 */
#include "CommandLine.h"

#include <algorithm>

namespace tavorin::platform {
namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kBackslash = u'\\';

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'\t';
}

/// Removes the first argument from `text`, which does not begin with a separator.
QString takeArgument(QStringView &text)
{
    QString argument;
    bool grouped = false;
    int backslashes = 0;
    for (; !text.isEmpty() && (grouped || !isSeparator(text.front())); text = text.mid(1)) {
        const QChar c = text.front();
        // The run's backslashes are already in the argument, and a quote halves them, rounding
        // down. Three leave one and, being odd, make the quote literal; four leave two and the
        // quote toggles the group.
        if (c == kQuote)
            argument.chop(backslashes - backslashes / 2);
        if (c == kQuote && backslashes % 2 == 0)
            grouped = !grouped;
        else
            argument += c;
        backslashes = c == kBackslash ? backslashes + 1 : 0;
    }
    // A group that is never closed runs to the end of the text.
    return argument;
}

QString takeProgramName(QStringView &line)
{
    QString name;
    bool grouped = false;
    for (; !line.isEmpty() && (grouped || !isSeparator(line.front())); line = line.mid(1)) {
        if (line.front() == kQuote)
            grouped = !grouped;
        else
            name += line.front();
    }
    return name;
}

} // namespace

QStringList splitArguments(QStringView text)
{
    QStringList arguments;
    while (!text.isEmpty()) {
        if (isSeparator(text.front()))
            text = text.mid(1);
        else
            arguments += takeArgument(text);
    }
    return arguments;
}

QStringList splitCommandLine(QStringView line)
{
    if (line.isEmpty())
        return {};
    const QString program = takeProgramName(line);
    // The rest begins with the separator that ended the name, which splitArguments() skips.
    return QStringList(program) + splitArguments(line);
}

QString quoteArgument(const QString &argument)
{
    const auto needsProtection = [](QChar c) { return c == kQuote || isSeparator(c); };
    // An empty argument needs quotes too, or it would vanish between separators. Backslashes alone
    // need none.
    if (!argument.isEmpty() && std::none_of(argument.begin(), argument.end(), needsProtection))
        return argument;

    QString quoted(kQuote);
    int backslashes = 0;
    for (const QChar c : argument) {
        // The run itself is already written, so one backslash before a quote gets two more, making
        // the 2n+1 = 3 that read back as one and a literal quote.
        if (c == kQuote)
            quoted += QString(backslashes + 1, kBackslash);
        quoted += c;
        backslashes = c == kBackslash ? backslashes + 1 : 0;
    }
    // Trailing backslashes would otherwise escape the closing quote.
    return quoted + QString(backslashes, kBackslash) + kQuote;
}

bool isQuotedArgument(QStringView text)
{
    if (!text.startsWith(kQuote))
        return false;
    bool escaped = false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == kQuote && !escaped)
            return i == text.size() - 1;
        // Backslashes pair up: after two of them a quote closes the group, after one it does not.
        escaped = text[i] == kBackslash && !escaped;
    }
    return false;
}

} // namespace tavorin::platform
