/*
 * Edits one key at a time in INI files under the installation's "cfgs" folder. The public setters
 * differ only in the file they name and share setValue(), which ends the program through qFatal()
 * when the write fails.
 */
#include "Configuration.h"

#include <support/Sandbox.h>
#include <support/TestFiles.h>

#include <QFileInfo>
#include <QSettings>

namespace tavorin::test {
namespace {

void setValue(const QString &fileName, const QString &key, const QVariant &value)
{
    // QSettings would write through the link, into the staged file that all tests share.
    const QString path = installationPath("cfgs/" + fileName);
    if (QFileInfo(path).isSymLink())
        writeFile(path, readFile(path));

    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.setValue(key, value);
    // Writes now, so that status() can tell of a failure; otherwise the write could wait for the
    // destructor, after the check.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qFatal("Cannot write %s", qPrintable(path));
}

} // namespace

void setProductValue(const QString &key, const QVariant &value)
{
    setValue("oem.ini", key, value);
}

void setSetupValue(const QString &key, const QVariant &value)
{
    setValue("setup.cfg", key, value);
}

void setDeploymentValue(const QString &key, const QString &value)
{
    setValue("deployment.ini", key, value);
}

} // namespace tavorin::test
