#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/runtime/CloudPaths.h>

using namespace tavorin;

namespace {

class LoggedInService : public KCloudSvrProxy
{
public:
    void getUserLoginInfo(KDravoIpcLoginCache *info) override
    {
        info->cachePath = "/data/cache";
        info->syncFileRootPath = R"(\data\sync\)";
        info->localSyncFolderPathList = QStringList{"", "/work"};
    }
};

class Host : public test::TestApplication
{
public:
    KCloudSvrProxy *cloudService() override { return service; }

    KCloudSvrProxy *service = nullptr;
};

} // namespace

TEST(CloudPaths, CloudFilesLieInTheServicesFolders)
{
    EXPECT_FALSE(checkIsCloudFile("/data/cache"));
    Host host;
    EXPECT_FALSE(checkIsCloudFile("/data/cache"));

    LoggedInService service;
    host.service = &service;
    for (const QString &path :
         QStringList{"/data/cache", "/data/Cache/a.doc", "/data/sync", "/data//sync/a/b", "/work/"})
        EXPECT_TRUE(checkIsCloudFile(path)) << path;
    for (const QString &path : QStringList{"", "/", "/data", "/data/cache2/a", "/home/me/work/a", "/work/../etc/a"})
        EXPECT_FALSE(checkIsCloudFile(path)) << path;
}

TEST(CloudPaths, AreRewrittenToStartFromTheUsersDocuments)
{
    const struct
    {
        QString path;
        QString id;
        QString newPath;
        QString newId;
    } cases[] = {
        {R"(QPX网盘\a)", "1", R"(我的云文档\a)", "1"},
        {R"(云文档\云文档)", "1", R"(我的云文档\云文档)", "1"},
        {R"(QPX云文档\我的云文档\a)", R"(0@virutal_item\1)", R"(我的云文档\a)", R"(\1)"},
        {R"(我的云文档\a)", "1", R"(我的云文档\a)", "1"},
        {R"(团队文档\a)", "1", R"(我的云文档\团队文档\a)", R"(0@virutal_item\1)"},
        {"与我共享", R"(\1)", R"(我的云文档\与我共享)", R"(0@virutal_item\1)"},
        {"云端备份", "", R"(我的云文档\云端备份)", R"(0@virutal_item\)"},
        {R"(qpx网盘\a)", "1", R"(qpx网盘\a)", "1"},
    };
    for (auto [path, id, newPath, newId] : cases) {
        transCloudInfo(path, id);
        EXPECT_EQ(path, newPath);
        EXPECT_EQ(id, newId) << newPath;
    }
}
