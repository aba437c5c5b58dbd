#include "LoadFixture.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/platform/Paths.h>

#include <QJsonDocument>

using namespace tavorin;
using namespace tavorin::test;

using Flow = LoadFixture;

TEST_F(Flow, ADownloadNeedsTheServersConsentUnlessTheListSaysToContinue)
{
    const struct
    {
        QByteArray answer;
        QString onFailure;
        KPlugin::State state;
    } cases[] = {
        {R"({"pass": true, "info": {"url": "http://127.0.0.1:1/only-for-dynamic.7z"}})", "", KPlugin::Loaded},
        {R"({"pass": false})", "", KPlugin::Invalid},
        {"no answer", "", KPlugin::Invalid},
        {R"({"pass": false})", "Continue", KPlugin::Loaded},
    };
    ListAttributes entry = publish(kNew, {{"flow_control", "true"}});
    for (const auto &[answer, onFailure, state] : cases) {
        SCOPED_TRACE(QString::fromLatin1(answer) + onFailure);
        server().answer("/v2/query", answer);
        entry.insert("flow_control_failed_action", onFailure);
        Plugin plugin(entry);
        EXPECT_EQ(plugin.loadAndWait(0, KPlugin::Manual), state);
        EXPECT_FALSE(plugin.isLocked());
        if (state == KPlugin::Loaded)
            platform::removeTree(plugin.localPath());
    }
    EXPECT_EQ(server().count(path(kNew)), 2);

    ASSERT_TRUE(waitFor([&] { return server().count("/v2/report") == 2; }));
    const QJsonDocument query = QJsonDocument::fromJson(server().requests("/v2/query").first().body);
    const QJsonDocument report = QJsonDocument::fromJson(server().requests("/v2/report").first().body);
    EXPECT_EQ(query["flow_type"].toString(), "manual");
    EXPECT_EQ(query["res_url"].toString(), server().url(path(kNew)));
    EXPECT_EQ(report["status"].toString(), "success");
    EXPECT_EQ(report["size"].toInt(), readFile(server().filePath(path(kNew))).size());
}

TEST_F(Flow, ADynamicAddressIsFetchedOnlyWhenItsPackageHasChanged)
{
    const ListAttributes entry = publish(kNew, {{"dynamic_url", "true"}});
    const auto announce = [&](const QByteArray &package) {
        server().put("/dynamic.dll", package);
        server().touch("/dynamic.dll");
        m_publisher.announceDynamicAddress("/dynamic.dll");
    };
    QString folder;
    const auto moduleAfterALoad = [&] {
        Plugin plugin(entry);
        if (plugin.loadAndWait() != KPlugin::Loaded)
            return QByteArray("failed");
        folder = plugin.localPath();
        return readFile(folder + "/notes.so");
    };

    announce(m_publisher.sign(m_publisher.archive({{"notes.so", "first"}})));
    EXPECT_EQ(moduleAfterALoad(), "first");
    EXPECT_EQ(moduleAfterALoad(), "first");
    EXPECT_EQ(server().count("/dynamic.dll"), 1);
    EXPECT_EQ(contentOf(folder).keys(), QStringList{"notes.so"});

    // Whoever runs the old module keeps it.
    const auto running = platform::MappedFile::open(platform::toPath(folder + "/notes.so"));
    announce(m_publisher.sign(m_publisher.archive({{"notes.so", "second"}})));
    EXPECT_EQ(moduleAfterALoad(), "second");
    EXPECT_EQ(asChars(running->bytes()), "first");

    // A package that was not installed never comes to pass for the current one.
    announce(m_publisher.sign("no archive"));
    EXPECT_EQ(moduleAfterALoad(), "failed");
    EXPECT_EQ(moduleAfterALoad(), "failed");

    server().fail("/v2/query", 500);
    EXPECT_EQ(moduleAfterALoad(), "second");
    EXPECT_EQ(Plugin(entry).loadAndWait(KPlugin::DownloadFirst), KPlugin::Invalid);

    server().answer("/v2/query", R"({"pass": true})");
    EXPECT_EQ(moduleAfterALoad(), filesOf(kNew).value("notes.so"));
    EXPECT_EQ(moduleAfterALoad(), filesOf(kNew).value("notes.so"));
    EXPECT_EQ(server().count(path(kNew)), 1);
}
