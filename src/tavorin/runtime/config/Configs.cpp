#include "Configs.h"

#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/config/KProductConfigsReader.h>
#include <tavorin/runtime/config/KRawConfigReader_p.h>

namespace zrt::configs {
namespace {

const KProductConfigsReader &reader()
{
    // Never destroyed: abandoned threads and exit handlers still ask.
    static const auto &reader = *new KProductConfigsReader(productConfigFilePath(), oemConfigFilePath());
    return reader;
}

} // namespace

QString oemConfigFilePath()
{
    return dirs::officeConfigs() + "/oem.ini";
}

QString productConfigFilePath()
{
    return dirs::officeConfigs() + "/product.dat";
}

QVariant getValue(const QString &key, unsigned int flags)
{
    return reader().value(key, flags);
}

QString getString(const QString &key, unsigned int flags)
{
    return getValue(key, flags).toString();
}

int getInt(const QString &key, unsigned int flags)
{
    return getValue(key, flags).toInt();
}

bool getBool(const QString &key, unsigned int flags)
{
    return getValue(key, flags).toBool();
}

QStringList getStringList(const QString &key, unsigned int flags)
{
    return getValue(key, flags).toStringList();
}

QList<QVariant> getArray(const QString &key, unsigned int flags)
{
    return reader().array(key, flags);
}

QString getRawConfig(const QString &key)
{
    return QString::fromStdWString(KRawConfigReader(dirs::office().toStdWString()).value(key.toStdWString()));
}

} // namespace zrt::configs
