#pragma once

#include <tavorin/Export.h>

#include <QString>

namespace tavorin {

/// `text` as a JavaScript string literal, in single quotes, that a page reads back exactly. Every text that goes into
/// a script goes through here.
[[nodiscard]] TAVORIN_EXPORT QString scriptStringLiteral(QStringView text);
/// The same, appended to `script`.
TAVORIN_EXPORT void appendScriptStringLiteral(QString &script, QStringView text);

} // namespace tavorin
