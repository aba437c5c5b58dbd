#pragma once

#include <tavorin/Export.h>

#include <QStringList>

/// The suite's programs hand each other their arguments as one line, in the notation of Windows:
/// - blanks and tabs separate arguments, and double quotes group;
/// - 2n backslashes before a double quote stand for n, and the quote opens or closes a group;
/// - 2n+1 backslashes before a double quote stand for n and a literal quote;
/// - every other character, a backslash too, stands for itself. Nothing is expanded.
namespace tavorin::platform {

/// The arguments in `text`, which does not begin with a program name.
[[nodiscard]] TAVORIN_EXPORT QStringList splitArguments(QStringView text);

/// The program name and the arguments in `line`; nothing for an empty line. In the name, quotes only group and
/// backslashes are literal. The name is empty when the line begins with a blank or a tab.
[[nodiscard]] TAVORIN_EXPORT QStringList splitCommandLine(QStringView line);

/// The text that splitArguments() reads back as exactly `argument`. One that needs no protection stays as it is.
[[nodiscard]] TAVORIN_EXPORT QString quoteArgument(const QString &argument);

/// Whether `text` is a single quoted group, so that it can stand in a line without splitting or joining anything.
[[nodiscard]] TAVORIN_EXPORT bool isQuotedArgument(QStringView text);

} // namespace tavorin::platform
