#pragma once

#include <QStringList>

class IKThememLoader;

namespace tavorin::skin {

/// Puts an edit in the form of KSkin::setThemeData() into the user's overlay. False for a linear gradient that is
/// incomplete. A type or a kind of gradient that is unknown here changes nothing, but may mean something to a listener.
[[nodiscard]] bool editThemeItem(IKThememLoader &theme, const QString &type, const QString &className,
                                 const QString &item, const QStringList &values);

} // namespace tavorin::skin
