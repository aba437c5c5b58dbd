#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

/// The parameters of one run of an app, from the caller of KAppObj::run() to the app's entry. An app that needs them
/// after its entry has returned must copy them.
class TAVORIN_EXPORT KAppContext : public QObject
{
    Q_OBJECT

public:
    /// An empty context.
    explicit KAppContext(QObject *parent = nullptr);
    /// The copy has the same parent. Its `params` and `appId` are empty: each run sets its own.
    KAppContext(const KAppContext &other);
    ~KAppContext() override;

    /// The switches of a command line: "/name", "-name=value" or "/name:value". Other arguments are skipped, and of
    /// two switches with one name the later counts. The first argument is split as a program's name.
    [[nodiscard]] static QVariantMap stringToSwitchMap(const QString &text);
    /// "/name=value" for each switch, or "/name" where the value is empty.
    [[nodiscard]] static QStringList switchMapToStringList(const QVariantMap &switches);
    /// That list as the tail of a command line, with a space before each argument.
    [[nodiscard]] static QString switchMapToString(const QVariantMap &switches);

    /// A possible parent for the app's windows.
    QPointer<QWidget> parentWidget;
    QVariantMap switchMap; ///< The switches of the run, as stringToSwitchMap() reads them.
    /// The "params" of the app's description.
    QString params;
    /// Who started the app; "public_jsApi" for a web page.
    QString launchSource;
    QString appId; ///< The app that runs.
    /// Between the caller and the app; 0 from a web page.
    int intParam = -1;
};

Q_DECLARE_METATYPE(KAppContext)
