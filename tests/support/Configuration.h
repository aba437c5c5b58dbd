#pragma once

#include <QString>
#include <QVariant>

/// Changes the configuration of the sandbox's installation. Keys have the form "Section/Name".
/// The library keeps what it has read, so set a value before the code under test first asks for it.
namespace tavorin::test {

/// Overrides a value of the product configuration, such as "Support/WriteLog" or "Server/UpdateServer".
void setProductValue(const QString &key, const QVariant &value);

/// Sets a value of "setup.cfg", such as "Version/Version".
void setSetupValue(const QString &key, const QVariant &value);

/// Sets a value of "deployment.ini". The first product query reads that file too.
void setDeploymentValue(const QString &key, const QString &value);

} // namespace tavorin::test
