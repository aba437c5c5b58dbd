#include "KAppObj_p.h"

#include <tavorin/app/KAppObj.h>
#include <tavorin/plugin/KPluginLoader.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaProperty>

namespace {

constexpr QStringView kModuleSuffix = u".dll";
constexpr QChar kTranslationMark = u'@';

QString textOf(const QJsonValue &value)
{
    const QString text = value.toString();
    return text.startsWith(kTranslationMark) ? KAppObj::tr(text.mid(1).toUtf8().constData()) : text;
}

QStringList textsOf(const QJsonArray &values)
{
    QStringList texts;
    for (const QJsonValue value : values)
        texts += textOf(value);
    return texts;
}

/// A value of another type gives the false or empty one.
QVariant converted(const QJsonValue &value, int type)
{
    switch (type) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QStringList:
        return textsOf(value.toArray());
    case QMetaType::QVariantMap:
        return value.toObject().toVariantMap();
    default:
        return textOf(value);
    }
}

} // namespace

KAppObjPrivate::KAppObjPrivate(QObject *parent, const QString &appId, const QJsonObject &json)
    : QObject(parent)
    , id(appId)
{
    readDescription(json);
    loader = new KPluginLoader(this, pluginName, moduleName());
    loader->setDependPlugin(dependPlugins);
}

void KAppObjPrivate::readDescription(const QJsonObject &json)
{
    for (int index = staticMetaObject.propertyOffset(); index < staticMetaObject.propertyCount(); ++index) {
        const QMetaProperty property = staticMetaObject.property(index);
        if (const QJsonValue value = json.value(QLatin1String(property.name())); !value.isUndefined())
            property.write(this, converted(value, property.userType()));
    }
}

QString KAppObjPrivate::moduleName() const
{
    const QString module = extendInfo.value("launcherDll", extendInfo.value("entryDll", pluginName)).toString();
    return module.endsWith(kModuleSuffix) ? module.chopped(kModuleSuffix.size()) : module;
}

#include "moc_KAppObj_p.cpp"
