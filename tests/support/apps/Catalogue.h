#pragma once

#include <support/plugins/Publisher.h>

#include <tavorin/app/IKAppMgr.h>
#include <tavorin/app/KAppObj.h>
#include <tavorin/app/KAppRunner.h>

namespace tavorin::test {

/// A catalogue of apps that registers itself with the app manager. It needs the application object.
class Catalogue : public AppMgr::IKAppMgr
{
public:
    Catalogue();

    /// Adds an app of the type "pluginApp". `json` holds further members of its description, without the braces.
    KAppObj *add(const QString &id, const QByteArray &json = {});
    /// Adds an app that publishSampleApp() delivers, with the display name "<id> app".
    KAppObj *addSample(const QString &id, bool standalone = false);

    void init() override { ++inits; }
    bool isInited() override { return inited; }
    bool isLoaded() override { return true; }
    void term() override { ++terms; }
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

    bool inited = false;
    int inits = 0;
    int terms = 0;

private:
    KAppRunner m_runner;
    QMap<QString, KAppObj *> m_apps;
};

inline constexpr char kSampleVersion[] = "1.0.0.1";

/// Publishes the real "appentryhost", the plug-in "sample" with the module of an app, and a list of both.
void publishSampleApp(Publisher &publisher);

/// Ends the application's start-up and waits until the plug-in manager has its list.
[[nodiscard]] bool startPluginManager();

/// A map for each run of the sample app so far, with "app", "appId", "params", "switches", "source", "intParam" and
/// "parent". The app refuses a run that has the switch "refuse".
[[nodiscard]] QVariantList sampleAppRuns();

} // namespace tavorin::test
