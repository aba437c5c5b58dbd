#pragma once

#include <tavorin/Export.h>

#include <QChar>
#include <QString>
#include <QStringList>

/// Where things lie. Answers use "/" and may be asked for from any thread.
///
/// Most are computed once per process, so ask for those that hold the organization or the application name only after
/// zrt::init(). Nothing reports an error: a folder that cannot be created is answered all the same.
/// Where a function takes @p common, false means the user's folder and true the one of all users.
namespace zrt::dirs {

/// "/", the separator of every answer here.
[[nodiscard]] TAVORIN_EXPORT QChar separator();

// The installation

/// The program folder, "suite6": the folder of this library.
[[nodiscard]] TAVORIN_EXPORT QString office();
/// office()/cfgs
[[nodiscard]] TAVORIN_EXPORT QString officeConfigs();
/// office()/cfgs/oeminfo
[[nodiscard]] TAVORIN_EXPORT QString officeOemInfo();
/// The folder of the executable. Needs the application object.
[[nodiscard]] TAVORIN_EXPORT QString app();
/// "utility", beside office().
[[nodiscard]] TAVORIN_EXPORT QString utility();
/// "qtoolex", beside office().
[[nodiscard]] TAVORIN_EXPORT QString qtoolex();
/// The registry value "InstallRoot", the user's before the machine's; empty when neither is set.
[[nodiscard]] TAVORIN_EXPORT QString officeInstallRoot();

// The launchers

/// "Product/LauncherName" followed by ".exe": the name that lists and command lines use.
[[nodiscard]] TAVORIN_EXPORT QString launchName();
/// The folder of the launcher.
[[nodiscard]] TAVORIN_EXPORT QString launchPath();
/// The file that launchName() stands for.
[[nodiscard]] TAVORIN_EXPORT QString launchExePath();
/// The file that "tavlaunch.exe" stands for, two folders above office().
[[nodiscard]] TAVORIN_EXPORT QString compactLaunchExePath();

// Data

/// The application-data folder. With "Support/AppDataToMyDocuments" it is the user's documents, for all users too.
[[nodiscard]] TAVORIN_EXPORT QString appData(bool common);
/// The user's documents folder, or the one that all users share.
[[nodiscard]] TAVORIN_EXPORT QString documents(bool common);
/// appData(false)/Organization, with only the first letter in upper case.
[[nodiscard]] TAVORIN_EXPORT QString fennickHome();
/// The organization's folder for data that stays on this machine; no product switch moves it.
[[nodiscard]] TAVORIN_EXPORT QString localFennickHome();
/// fennickHome()/suite6
[[nodiscard]] TAVORIN_EXPORT QString officeHome();
/// appData()/organization/suite6, created. The user's own (`common` false) is kept closed to others.
TAVORIN_EXPORT QString officeData(bool common);
/// documents()/organization/suite6, created.
TAVORIN_EXPORT QString officeDataInDocuments(bool common);
/// documents()/FennickData, created and hidden from file managers.
TAVORIN_EXPORT QString fennickData(bool common);
/// fennickData()/suite6, created.
TAVORIN_EXPORT QString officeDataInFennickData(bool common);
/// officeHome()/cache, created and kept closed to others.
TAVORIN_EXPORT QString cache();
/// officeData(false)/backup, created.
TAVORIN_EXPORT QString backup();
/// officeHome()/dicts, created.
TAVORIN_EXPORT QString dicts();
/// officeHome()/templates/application/lang. The product name stands in for an empty application name.
[[nodiscard]] TAVORIN_EXPORT QString templates(const QString &lang);
/// The templates of the current UI language, created.
TAVORIN_EXPORT QString templates();
/// officeHome()/templates/download
[[nodiscard]] TAVORIN_EXPORT QString downloadTemplates();

// Language packs

/// Where downloaded language packs of this suite version go. The suite's modules link to this spelling.
[[nodiscard]] TAVORIN_EXPORT QString onlineLanguagePacksIntallRoot();
/// The roots of the language packs in search order. With "Support/OnlineLanguagePackages" the user's own and the
/// downloaded ones, newest first, come before office()/mui.
[[nodiscard]] TAVORIN_EXPORT QStringList mui();
/// The folder of @p lang under the first root where it has a "lang.conf"; empty, for the rest of the process, when
/// there is none. The folders of "OEM", "oem" and "default" are answered whether they exist or not.
[[nodiscard]] TAVORIN_EXPORT QString language(const QString &lang);
/// The clean path of @p lang under @p root; language(lang) for an empty root.
[[nodiscard]] TAVORIN_EXPORT QString language(const QString &root, const QString &lang);

} // namespace zrt::dirs
