#pragma once

#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

class KPluginLoader;
class QJsonObject;

/// An app's description, as properties that are named as its keys, and what has been loaded of it.
class KAppObjPrivate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString developer MEMBER developer)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QStringList keywords MEMBER keywords)
    Q_PROPERTY(QStringList scenes MEMBER scenes)
    Q_PROPERTY(bool canUninstall MEMBER canUninstall)
    Q_PROPERTY(QString pluginName MEMBER pluginName)
    Q_PROPERTY(QStringList dependPlugins MEMBER dependPlugins)
    Q_PROPERTY(QStringList categorys MEMBER categorys)
    Q_PROPERTY(QString params MEMBER params)
    Q_PROPERTY(QVariantMap extendInfo MEMBER extendInfo)
    Q_PROPERTY(bool needLogin MEMBER needLogin)
    Q_PROPERTY(bool enableSearch MEMBER enableSearch)

public:
    enum class State { Idle, Loading, Loaded };

    KAppObjPrivate(QObject *parent, const QString &appId, const QJsonObject &json);

    QString id;
    QString name;
    QString type;
    QString icon;
    QString version;
    QString developer;
    QString description;
    QStringList keywords;
    QStringList scenes;
    bool canUninstall = true;
    QString pluginName;
    QStringList dependPlugins;
    QStringList categorys;
    QString params;
    QVariantMap extendInfo;
    bool needLogin = false;
    bool enableSearch = false;

    State state = State::Idle;
    /// The answer of checkIsValid(), once it has been asked.
    std::optional<bool> valid;
    KPluginLoader *loader = nullptr;
    std::unique_ptr<QLibrary> entryLibrary;
    QPointer<QObject> entryObject;

private:
    void readDescription(const QJsonObject &json);
    [[nodiscard]] QString moduleName() const;
};
