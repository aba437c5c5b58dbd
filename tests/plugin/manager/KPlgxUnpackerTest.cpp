#include "ManagerFixture.h"

#include <support/LogCapture.h>
#include <support/plugins/StoredList.h>

#include <tavorin/pluginpkg/KPlgxUnpacker_p.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSignalSpy>

namespace tavorin::test {
namespace {

QByteArray md5Of(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
}

class ListPackage : public ManagerFixture
{
protected:
    static bool unpack(const QByteArray &package, const QByteArray &md5, int listNumber = 0)
    {
        KPlgxUnpacker unpacker(writeFile(scratchPath("package"), package), QString::fromLatin1(md5), listNumber);
        const QSignalSpy finished(&unpacker, &KPlgxUnpacker::unpackFinished);
        unpacker.doRun();
        EXPECT_EQ(finished.size(), 1);
        return finished.value(0).value(0).toBool();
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

    KPlgxUnpacker missing(scratchPath("missing"), QString::fromLatin1(md5Of({})), 0);
    const QSignalSpy finished(&missing, &KPlgxUnpacker::unpackFinished);
    missing.doRun();
    EXPECT_EQ(finished.value(0).value(0), false);
    EXPECT_EQ(takeReports(), QStringList{"0/20"});

    const LogCapture log;
    EXPECT_FALSE(unpack(sound, md5Of(sound).toUpper()));
    EXPECT_EQ(takeReports(), QStringList{"0/22"});
    EXPECT_TRUE(log.contains("Error", "EXTRACT_ASSERT failed: KPluginReport::PLUGINMGR_CONFIG_UNPACK_MD5_NOTMATCH"));
    EXPECT_FALSE(QFileInfo::exists(listsPath()));
}

TEST_F(ListPackage, ABadListKeepsTheOldOneAndDoesNotStopTheOthers)
{
    const QByteArray text = m_publisher.listText(0, {});
    const QByteArray list = m_publisher.sign(text);
    QByteArray signedLocally = text;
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
    expected.insert("d/plugin.plg", storedList(text));
    EXPECT_EQ(readTree(listsPath()), expected);
    EXPECT_TRUE(expected["d/plugin.plg"].startsWith(m_publisher.encipher(text)));
    EXPECT_FALSE(QFileInfo::exists(listsPath("../outside.plg")));
    EXPECT_TRUE(QFileInfo::exists(scratchPath("package")));
}

TEST_F(ListPackage, WritesNoListUnlessAllAreForTheIndexAndTheSuite)
{
    const QByteArray second = m_publisher.sign(m_publisher.listText(2, {}));
    const QByteArray otherSuite = m_publisher.sign(m_publisher.listText(2, {}, {{"version", "11.1.0.2"}}));
    const QByteArray package =
        seal(m_publisher.archive({{"a/plugin.plg", second},
                                  {"b/plugin.plg", m_publisher.sign(m_publisher.listText(3, {}))},
                                  {"c/plugin.plg", m_publisher.sign("no list")},
                                  {"d/plugin.plg", storedList("not signed by the publisher")},
                                  {"e/plugin.plg", otherSuite}}));
    const FileTree old{{"a/plugin.plg", "old"}};
    writeTree(listsPath(), old);

    // Each list that keeps the package out is reported, and so is the one that the publisher did not sign.
    for (const auto &[number, reports] : {std::pair{2, 4}, {3, 4}, {999, 5}, {-1, 5}}) {
        EXPECT_FALSE(unpack(package, md5Of(package), number));
        EXPECT_EQ(takeReports(), QVector<QString>(reports, "0/26").toList()) << number;
        EXPECT_EQ(readTree(listsPath()), old);
        EXPECT_TRUE(QFileInfo::exists(scratchPath("package")));
    }
    const QByteArray alone = seal(m_publisher.archive({{"a/plugin.plg", second}}));
    EXPECT_TRUE(unpack(alone, md5Of(alone), 2));
    EXPECT_EQ(readTree(listsPath()), (FileTree{{"a/plugin.plg", storedList(m_publisher.listText(2, {}))}}));
}

/// Unpacks the packages of its arguments, each a path and its MD5, in turn.
TAVORIN_TEST_ROLE(unpackForEver)
{
    const TestApplication application;
    for (int next = 0;; next = (next + 2) % int(arguments.size())) {
        KPlgxUnpacker unpacker(arguments.at(next), arguments.at(next + 1), 0);
        unpacker.doRun();
        say("unpacked");
    }
}

TEST_F(ListPackage, NeitherAReaderNorAKillCatchesAHalfWrittenList)
{
    const int kListSize = 1 << 20;
    const QByteArray root = QByteArray("<plugins version=\"") + Publisher::kSuiteVersion + "\">";
    const QByteArrayList texts = {root + QByteArray(kListSize, 'a') + "</plugins>",
                                  root + QByteArray(kListSize, 'b') + "</plugins>"};
    QStringList packages;
    for (const QByteArray &text : texts) {
        const QByteArray package = seal(m_publisher.archive({{"qpx/plugin.plg", m_publisher.sign(text)}}));
        packages << writeFile(scratchPath(QString::fromLatin1(md5Of(package))), package)
                 << QString::fromLatin1(md5Of(package));
    }
    ASSERT_FALSE(pluginkeys::localPair().privateKey.isEmpty()) << "made before the writer makes its own";
    const auto isWhole = [&texts] {
        QByteArray list = readFile(listsPath("qpx/plugin.plg"));
        if (!pluginkeys::verifyStored(list))
            return false;
        list.chop(KSignature::kSignatureSize);
        return zrt::KDES::decrypt(pluginkeys::cipherKey(), list) && texts.contains(list);
    };

    ChildProcess writer(ChildProcess::Role{"unpackForEver"}, packages);
    for (int writes = 0; writes < 20; ++writes) {
        ASSERT_EQ(writer.nextLine(), "unpacked");
        for (int reads = 0; reads < 5; ++reads)
            ASSERT_TRUE(isWhole());
    }
    writer.killNow();
    EXPECT_TRUE(isWhole());
}

} // namespace
} // namespace tavorin::test
