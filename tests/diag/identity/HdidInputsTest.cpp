#include <support/Test.h>

#include <tavorin/diag/identity/HdidInputs_p.h>
#include <tavorin/platform/Paths.h>

using namespace tavorin;
using namespace tavorin::test;

namespace {

const QString kPci = "pci0000:00/0000:00:03.0";
const QString kUsb = "pci0000:00/0000:00:14.0/usb2/2-1";

QByteArray md5sum(const QByteArray &text)
{
    return run("md5sum", {}, text).output.split(' ').first();
}

/// A system tree as the kernel lays it out. Its own path must not be taken for that of a bus.
class HdidInputs : public testing::Test
{
protected:
    void addDevice(const QString &entry, const QString &bus, const FileTree &files)
    {
        const QString device = m_root + "/sys/devices/" + bus + u'/' + entry.section(u'/', -1);
        ASSERT_TRUE(QDir().mkpath(device + "/node") && QDir().mkpath(QFileInfo(m_root + entry).path()));
        ASSERT_TRUE(QFile::link(device, device + "/node/device") && QFile::link(device + "/node", m_root + entry));
        writeTree(m_root + entry, files);
        for (const QString &name : files.keys())
            QFile::setPermissions(m_root + entry + u'/' + name, QFile::ReadOwner | QFile::ReadOther);
    }

    void addDisk(const QString &name, const QString &bus, const FileTree &files)
    {
        addDevice("/sys/block/" + name, bus, files);
    }

    void addAdapter(const QString &name, const QString &bus, const QByteArray &address, const FileTree &changes = {})
    {
        FileTree files = {{"address", address + '\n'}, {"type", "1\n"}, {"addr_assign_type", "0\n"}};
        files.insert(changes);
        addDevice("/sys/class/net/" + name, bus, files);
    }

    void setMachineId(const QByteArray &id)
    {
        QFile::setPermissions(writeFile(m_root + "/etc/machine-id", id + '\n'), QFile::ReadOwner | QFile::ReadOther);
    }

    QByteArray first() const { return hdid::identityV1(platform::Hardware(platform::toPath(m_root))); }
    QByteArray second() const { return hdid::identityV2(platform::Hardware(platform::toPath(m_root))); }

    const QString m_root = scratchPath("usb-machine");
};

} // namespace

TEST_F(HdidInputs, DigestsTheFirstFixedDiskAndTheWiredPciAdapters)
{
    addDisk("loop0", "virtual", {{"removable", "0\n"}});
    addDisk("sda", kPci, {{"removable", "1\n"}, {"device/serial", "CARD"}});
    addDisk("sdb", kUsb, {{"removable", "0\n"}, {"device/serial", "PORTABLE"}});
    addDisk("sdc", kPci,
            {{"device/model", "Model 9000   \n"},
             {"device/rev", "1B\n"},
             {"device/vpd_pg80", QByteArray("\0\x80\0\x0c  SN123456\0\0", 16)}});
    addDisk("sdd", kPci, {{"device/serial", "SECOND"}});

    addAdapter("eth0", kPci, "00:1a:00:00:00:ff");
    addAdapter("eth1", kPci + "/virtio1", "00:0c:00:00:00:ab");
    addAdapter("eth2", kUsb, "00:00:00:00:00:02");
    addAdapter("eth3", kPci, "00:00:00:00:00:03", {{"addr_assign_type", "3\n"}});
    addAdapter("ib0", kPci, "00:00:00:00:00:04", {{"type", "32\n"}});
    addAdapter("wlan0", kPci, "00:00:00:00:00:05", {{"phy80211/index", "0\n"}});

    EXPECT_EQ(first(), md5sum("Mode1B  SN123456            |00-0C-00-00-00-AB+00-1A-00-00-00-FF"));
    EXPECT_EQ(second(), first());
}

TEST_F(HdidInputs, TakesEachDriversSerialUnlessOnlyRootMayReadIt)
{
    addDisk("vda", kPci, {{"serial", "virtual"}});
    const QByteArray virtualDisk = md5sum("        virtual             |");
    EXPECT_EQ(first(), virtualDisk);

    addDisk("nvme0n1", kPci,
            {{"device/model", "M2\n"},
             {"device/firmware_rev", "FW12345\n"},
             {"device/serial", "0123456789abcdefghijKLM\n"}});
    EXPECT_EQ(first(), md5sum("M2  FW120123456789abcdefghij|"));

    QFile::setPermissions(m_root + "/sys/block/nvme0n1/device/serial", QFile::ReadOwner);
    EXPECT_EQ(first(), virtualDisk);
}

TEST_F(HdidInputs, OnlyTheSecondGenerationFallsBack)
{
    addAdapter("vmnet8", "virtual", "00:50:56:c0:00:08");
    EXPECT_EQ(second(), md5sum("|"));

    const QByteArray id = "0123456789abcdef0123456789abcdef";
    setMachineId(id);
    const QByteArray hash =
        run("openssl", {"dgst", "-sha256", "-binary", "-hmac", QString::fromLatin1(id)}, "tavorin device identity")
            .output;
    EXPECT_EQ(second(), md5sum('|' + hash.left(6).toHex('-').toUpper()));

    addAdapter("eth0", kUsb, "00:00:00:00:00:0b");
    addAdapter("wlan0", kPci, "00:00:00:00:00:0a", {{"wireless/status", "0\n"}});
    EXPECT_EQ(second(), md5sum("|00-00-00-00-00-0A+00-00-00-00-00-0B"));
    EXPECT_EQ(first(), md5sum("|"));
}
