#pragma once

#include <tavorin/app/IKAppMgr.h>
#include <tavorin/app/KAppRunner.h>

#include <QPointer>

class KAppLoadingWindow;

/// The demo's apps, read from apps.json. A few apps need no categories, recommendations or search. While an app
/// downloads, a window shows its progress; when its load fails, another window says so.
class AppCatalogue : public AppMgr::IKAppMgr
{
    Q_OBJECT

public:
    using IKAppMgr::IKAppMgr;

    void init() override;
    bool isInited() override { return !m_apps.isEmpty(); }
    bool isLoaded() override { return isInited(); }
    void term() override;

    KAppRunner *appRunner() override { return &m_runner; }
    KAppObj *getApp(const QString &id) override { return m_apps.value(id); }
    QList<KAppObj *> getAppListByScene(const QString &) override { return m_apps.values(); }

    QStringList getCategoryOrderList() const override { return {}; }
    QMap<QString, QString> getCategoryDescMap() const override { return {}; }
    QStringList getSceneEntryList() const override { return {}; }
    QStringList getNavOrderList() const override { return {}; }
    QStringList getAppListByCategorys(const QString &) const override { return {}; }
    QList<QPair<QString, QString>> getAppCategorys() const override { return {}; }
    QStringList getGuessYouLikeList() const override { return {}; }
    QString appSearch(const QString &, const QString &) override { return {}; }

private:
    void follow(KAppObj *app);

    KAppRunner m_runner;
    QMap<KAppObj *, QPointer<KAppLoadingWindow>> m_loadingWindows;
    QMap<QString, KAppObj *> m_apps;
};
