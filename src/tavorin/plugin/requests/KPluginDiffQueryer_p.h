#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QStringList>
#include <QVariantMap>

/// One plug-in's question to the difference service. It comes from KPluginDiffQueryManager::newQuery().
class TAVORIN_AUTOTEST_EXPORT KPluginDiffQueryer : public QObject
{
    Q_OBJECT

public:
    KPluginDiffQueryer(const QString &name, const QString &version);

    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] QString version() const { return m_version; }

    /// Whether the user asked for the download.
    [[nodiscard]] bool isManual() const { return m_manual; }
    void setManual(bool manual) { m_manual = manual; }

    /// The installed versions for which the plug-in list offers no difference package.
    [[nodiscard]] QStringList missed() const { return m_missed; }
    void setMissed(const QStringList &versions) { m_missed = versions; }

    [[nodiscard]] QString description() const;

Q_SIGNALS:
    /// `result` is this plug-in's entry of the answer. It is not signed: check what is taken from it.
    void queryResult(bool success, const QVariantMap &result);

private:
    const QString m_name;
    const QString m_version;
    bool m_manual = false;
    QStringList m_missed;
};
