#include "Hardware.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>

#include <net/if_arp.h>

namespace tavorin::platform {
namespace {

constexpr char kPermanentAddress[] = "0";
constexpr int kSerialPageHeaderSize = 4;

QByteArray publicContent(const QString &path)
{
    QFile file(path);
    const bool isReadable = file.permissions().testFlag(QFile::ReadOther) && file.open(QIODevice::ReadOnly);
    return isReadable ? file.readAll() : QByteArray();
}

/// The first of `names` that holds a text. Each driver has its own name for the same fact.
QByteArray attribute(const QString &folder, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QByteArray text = publicContent(folder + u'/' + QLatin1String(name)).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QByteArray serialNumber(const QString &disk)
{
    const QByteArray serial = attribute(disk, {"device/serial", "serial"});
    if (!serial.isEmpty())
        return serial;
    // SCSI and SATA disks have only the raw page of their vital product data, which some pad with NUL.
    return publicContent(disk + "/device/vpd_pg80").mid(kSerialPageHeaderSize).replace('\0', ' ').trimmed();
}

QStringList devicesIn(const QString &folder)
{
    QStringList devices = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (QString &device : devices)
        device.prepend(folder + u'/');
    return devices;
}

bool isOnUsb(const QString &busPath)
{
    return busPath.contains(QLatin1String("/usb"));
}

} // namespace

Hardware::Hardware(const QString &root)
    : m_root(QFileInfo(root).canonicalFilePath())
{
    if (m_root.endsWith(u'/'))
        m_root.chop(1);
}

std::optional<Disk> Hardware::firstFixedDisk() const
{
    for (const QString &disk : devicesIn(m_root + "/sys/block")) {
        // A hard disk in a USB case does not call itself removable.
        if (attribute(disk, {"removable"}) == "1" || isOnUsb(busPath(disk)))
            continue;
        if (const QByteArray serial = serialNumber(disk); !serial.isEmpty())
            return Disk{attribute(disk, {"device/model"}), attribute(disk, {"device/rev", "device/firmware_rev"}),
                        serial};
    }
    return std::nullopt;
}

std::vector<NetworkAdapter> Hardware::networkAdapters() const
{
    std::vector<NetworkAdapter> adapters;
    for (const QString &adapter : devicesIn(m_root + "/sys/class/net")) {
        const QByteArray address = QByteArray::fromHex(attribute(adapter, {"address"}));
        if (attribute(adapter, {"type"}).toInt() != ARPHRD_ETHER || address.size() != NetworkAdapter::kAddressSize
            || attribute(adapter, {"addr_assign_type"}) != kPermanentAddress)
            continue;

        // The path tells, and not the subsystem: that of a paravirtual card on the PCI bus is "virtio".
        const QString path = busPath(adapter);
        adapters.push_back({
            .address = address,
            .isWireless = QFileInfo::exists(adapter + "/wireless") || QFileInfo::exists(adapter + "/phy80211"),
            .isPciDevice = path.contains(QLatin1String("/pci")) && !isOnUsb(path),
        });
    }
    return adapters;
}

QByteArray Hardware::machineId() const
{
    return attribute(m_root, {"etc/machine-id", "var/lib/dbus/machine-id"});
}

QString Hardware::busPath(const QString &device) const
{
    return QFileInfo(device + "/device").canonicalFilePath().mid(m_root.size());
}

} // namespace tavorin::platform
