/*
 * Copies launch contexts and turns command-line switches into a map and back. stringToSwitchMap()
 * splits a line and cuts each switch where endOfName() says; switchMapToStringList() writes the
 * arguments again and switchMapToString() joins them, quoted by protectedArgument(). The way back
 * uses one form: "-a:b" returns as "/a=b".
 */
#include "KAppContext.h"

#include <tavorin/platform/CommandLine.h>

namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kBackslash = u'\\';
/// "/a=b". In anything shorter a separator is part of the name.
constexpr int kShortestSwitchWithValue = 4;

/// Where the name of a switch ends.
int endOfName(const QString &argument)
{
    if (argument.size() >= kShortestSwitchWithValue) {
        // An equals sign anywhere wins over a colon: "/a:b=c" has the name "a:b" and the value
        // "c".
        for (const QChar separator : {u'=', u':'}) {
            if (const int position = argument.indexOf(separator); position >= 0)
                return position;
        }
    }
    return argument.size();
}

/// Not platform::quoteArgument(): the suite's modules expect quotes only around blanks, and trailing backslashes after
/// the closing quote.
QString protectedArgument(const QString &argument)
{
    QString text;
    int backslashes = 0;
    for (const QChar c : argument) {
        if (c == kQuote)
            text += QString(backslashes + 1, kBackslash);
        text += c;
        backslashes = c == kBackslash ? backslashes + 1 : 0;
    }
    if (text.contains(u' ') || text.contains(u'\t'))
        text.insert(text.size() - backslashes, kQuote).prepend(kQuote);
    return text;
}

} // namespace

KAppContext::KAppContext(QObject *parent)
    : QObject(parent)
{
}

KAppContext::KAppContext(const KAppContext &other)
    : QObject(other.parent())
    , parentWidget(other.parentWidget)
    , switchMap(other.switchMap)
    , launchSource(other.launchSource)
    , intParam(other.intParam)
{
}

KAppContext::~KAppContext() = default;

QVariantMap KAppContext::stringToSwitchMap(const QString &text)
{
    QVariantMap switches;
    const QStringList arguments = tavorin::platform::splitCommandLine(text);
    for (const QString &argument : arguments) {
        if (!argument.startsWith(u'/') && !argument.startsWith(u'-'))
            continue;
        const int end = endOfName(argument);
        if (const QString name = argument.mid(1, end - 1); !name.isEmpty())
            switches.insert(name, argument.mid(end + 1));
    }
    return switches;
}

QStringList KAppContext::switchMapToStringList(const QVariantMap &switches)
{
    QStringList arguments;
    for (auto it = switches.begin(); it != switches.end(); ++it) {
        const QString value = it.value().toString();
        // An empty value leaves out the equals sign. The arguments follow the map's key order, not
        // that of the original line.
        arguments += '/' + it.key() + (value.isEmpty() ? QString() : '=' + value);
    }
    return arguments;
}

QString KAppContext::switchMapToString(const QVariantMap &switches)
{
    QString line;
    const QStringList arguments = switchMapToStringList(switches);
    for (const QString &argument : arguments)
        line += ' ' + protectedArgument(argument);
    return line;
}

#include "moc_KAppContext.cpp"
