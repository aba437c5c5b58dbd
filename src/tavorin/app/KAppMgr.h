#pragma once

#include <tavorin/Export.h>
#include <tavorin/app/IKAppMgr.h>

#include <QObject>
#include <QPointer>

/// The process's way to its apps. It passes each question on to the catalogue that has been registered, and answers
/// null, false or empty while there is none. For the GUI thread.
class TAVORIN_EXPORT KAppMgr : public QObject
{
    Q_OBJECT

public:
    /// Made by the first call, and shared by all modules. Null without an application object.
    [[nodiscard]] static KAppMgr *getInstance();

    /// Makes `object` the catalogue and calls its init(). One that is no AppMgr::IKAppMgr leaves none registered.
    /// It stays its owner's, who may delete it at any time.
    void registerAppMgrImpl(QObject *object);
    /// Leaves no catalogue registered; it stays its owner's.
    void unRegisterAppMgrImpl();

    /// Initialises the catalogue unless it has been. Happens by itself at the end of the application's start-up.
    void init();
    /// The catalogue's answers, as AppMgr::IKAppMgr describes them; null, false or empty without one.
    ///@{
    [[nodiscard]] bool isInited();
    [[nodiscard]] bool isLoaded();

    [[nodiscard]] KAppRunner *appRunner();
    [[nodiscard]] KAppObj *getApp(const QString &id);
    [[nodiscard]] QList<KAppObj *> getAppListByScene(const QString &scene);
    [[nodiscard]] QStringList getCategoryOrderList() const;
    [[nodiscard]] QMap<QString, QString> getCategoryDescMap() const;
    [[nodiscard]] QStringList getSceneEntryList() const;
    [[nodiscard]] QStringList getNavOrderList() const;
    [[nodiscard]] QStringList getAppListByCategorys(const QString &category) const;
    [[nodiscard]] QList<QPair<QString, QString>> getAppCategorys() const;
    [[nodiscard]] QStringList getGuessYouLikeList() const;
    QString appSearch(const QString &first, const QString &second);
    ///@}

public Q_SLOTS:
    /// Stops the catalogue. Called on the application's aboutToQuit().
    void term();
    /// The end of the application's start-up, which initialises the catalogue.
    void onThreadTiming();

Q_SIGNALS:
    /// The catalogue's signals, relayed.
    ///@{
    void loadFinished();
    void appSearchFinished(const QString &, const QVariantMap &);
    ///@}

private:
    explicit KAppMgr(QObject *application);
    ~KAppMgr() override;

    QPointer<AppMgr::IKAppMgr> m_impl;
};
