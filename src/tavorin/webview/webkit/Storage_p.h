#pragma once

#include <QString>

/// Where QtWebKit keeps the data of pages. These settings hold for all views of the process, and the last call wins.
namespace tavorin::webkit {

/// Makes a missing folder so that only the user can enter it. One that exists keeps its mode: it may be the home.
bool makePrivateFolder(const QString &path);

void useIconDatabase(const QString &folder);

/// Keeps icons, local storage, databases and the application cache in `folder`.
void usePersistentStorage(const QString &folder);

} // namespace tavorin::webkit
