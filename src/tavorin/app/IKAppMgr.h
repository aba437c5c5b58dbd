#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

class KAppObj;
class KAppRunner;

namespace AppMgr {

/// The catalogue of apps. A module outside the library implements it and gives it to KAppMgr::registerAppMgrImpl().
/// What scenes, categories and searches mean is up to it, and the apps and the runner that it hands out stay its own.
class TAVORIN_EXPORT IKAppMgr : public QObject
{
    Q_OBJECT

public:
    /// A catalogue that its subclass fills.
    explicit IKAppMgr(QObject *parent = nullptr);
    ~IKAppMgr() override;

    // The suite's modules call these through the virtual table: their order must not change.

    /// Called at the registration, and again at the end of start-up unless isInited().
    virtual void init() = 0;
    /// Whether init() has run.
    [[nodiscard]] virtual bool isInited() = 0;
    /// Whether the apps are known.
    [[nodiscard]] virtual bool isLoaded() = 0;
    /// Called when the application quits.
    virtual void term() = 0;
    /// The runner that starts the apps; the catalogue keeps it.
    [[nodiscard]] virtual KAppRunner *appRunner() = 0;
    /// Null for an unknown id.
    [[nodiscard]] virtual KAppObj *getApp(const QString &id) = 0;
    /// The catalogue's own questions about its apps, scenes and categories, and its search; their meaning is the
    /// catalogue's.
    ///@{
    [[nodiscard]] virtual QList<KAppObj *> getAppListByScene(const QString &scene) = 0;
    [[nodiscard]] virtual QStringList getCategoryOrderList() const = 0;
    [[nodiscard]] virtual QMap<QString, QString> getCategoryDescMap() const = 0;
    [[nodiscard]] virtual QStringList getSceneEntryList() const = 0;
    [[nodiscard]] virtual QStringList getNavOrderList() const = 0;
    [[nodiscard]] virtual QStringList getAppListByCategorys(const QString &category) const = 0;
    [[nodiscard]] virtual QList<QPair<QString, QString>> getAppCategorys() const = 0;
    [[nodiscard]] virtual QStringList getGuessYouLikeList() const = 0;
    virtual QString appSearch(const QString &, const QString &) = 0;
    ///@}

Q_SIGNALS:
    /// The apps are known.
    void loadFinished();
    /// The answer to an appSearch().
    void appSearchFinished(const QString &, const QVariantMap &);
};

} // namespace AppMgr
