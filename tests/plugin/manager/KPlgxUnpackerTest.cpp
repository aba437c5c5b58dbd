#include "ManagerFixture.h"

#include <support/LogCapture.h>
#include <support/plugins/StoredList.h>

#include <tavorin/pluginpkg/KPlgxUnpacker_p.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSignalSpy>

namespace tavorin::test {
namespace {

class ListPackage : public ManagerFixture
{
protected:
    static bool unpack(const QByteArray &package, const QByteArray &md5)
    {
        KPlgxUnpacker unpacker(writeFile(scratchPath("package"), package), QString::fromLatin1(md5));
        const QSignalSpy finished(&unpacker, &KPlgxUnpacker::unpackFinished);
        unpacker.doRun();
        EXPECT_EQ(finished.size(), 1);
        return finished.value(0).value(0).toBool();
    }

    static QByteArray md5Of(const QByteArray &data)
    {
        return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
    }

    QByteArray seal(const QByteArray &archive) const { return m_publisher.sign(m_publisher.encipher(archive)); }
};

TEST_F(ListPackage, IsDeletedUnlessThePublisherMadeIt)
{
    const QByteArray archive = m_publisher.archive({{"qpx/plugin.plg", m_publisher.sign("<plugins/>")}});
    const QByteArray sound = seal(archive);
    QByteArray flipped = sound;
    flipped[0] = char(~flipped.at(0));

    const std::pair<QByteArray, QString> cases[] = {
        {"", "0/21"},
        {flipped, "0/23"},
        {storedList(archive), "0/23"},
        {m_publisher.sign("no whole blocks"), "0/24"},
        {seal("no archive"), "0/25"},
    };
    for (const auto &[package, report] : cases) {
        EXPECT_FALSE(unpack(package, md5Of(package)));
        EXPECT_EQ(takeReports(), QStringList{report});
        EXPECT_FALSE(QFileInfo::exists(scratchPath("package")));
    }

    const LogCapture log;
    EXPECT_FALSE(unpack(sound, md5Of(sound).toUpper()));
    EXPECT_EQ(takeReports(), QStringList{"0/22"});
    EXPECT_TRUE(log.contains("Error", "EXTRACT_ASSERT failed: KPluginReport::PLUGINMGR_CONFIG_UNPACK_MD5_NOTMATCH"));
    EXPECT_FALSE(QFileInfo::exists(listsPath()));
}

TEST_F(ListPackage, ABadListKeepsTheOldOneAndDoesNotStopTheOthers)
{
    const QByteArray list = m_publisher.sign("<plugins/>");
    QByteArray signedLocally = "<plugins/>";
    ASSERT_TRUE(KSignature::sign(signedLocally, pluginkeys::localPair().privateKey));
    FileTree expected{{"a/plugin.plg", "old"}, {"b", "a file"}, {"c/plugin.plg/x", "in a folder"}};
    writeTree(listsPath(), expected);
    const QByteArray package = seal(m_publisher.archive({{"..\\outside.plg", list},
                                                         {"a/plugin.plg", signedLocally},
                                                         {"b/plugin.plg", list},
                                                         {"c/plugin.plg", list},
                                                         {"d\\plugin.plg", list}}));

    EXPECT_TRUE(unpack(package, md5Of(package)));

    EXPECT_EQ(takeReports(), (QStringList{"0/30", "0/26", "0/29", "0/30"}));
    expected.insert("d/plugin.plg", storedList("<plugins/>"));
    EXPECT_EQ(readTree(listsPath()), expected);
    EXPECT_TRUE(expected["d/plugin.plg"].startsWith(m_publisher.encipher("<plugins/>")));
    EXPECT_FALSE(QFileInfo::exists(listsPath("../outside.plg")));
    EXPECT_TRUE(QFileInfo::exists(scratchPath("package")));
}

} // namespace
} // namespace tavorin::test
