#include "HdidInputs_p.h"

#include <QByteArrayList>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>

namespace tavorin::hdid {
namespace {

using platform::Hardware;
using platform::NetworkAdapter;

constexpr int kModelWidth = 4;
constexpr int kFirmwareWidth = 4;
constexpr int kSerialWidth = 20;

constexpr char kMachineIdPurpose[] = "tavorin device identity";

QByteArray field(const QByteArray &text, int width)
{
    return text.left(width).leftJustified(width, ' ');
}

QByteArray diskIdentity(const Hardware &hardware)
{
    const std::optional<platform::Disk> disk = hardware.firstFixedDisk();
    if (!disk)
        return {};
    return field(disk->model, kModelWidth) + field(disk->firmwareRevision, kFirmwareWidth)
        + field(disk->serialNumber, kSerialWidth);
}

QByteArray macText(const QByteArray &address)
{
    return address.toHex('-').toUpper();
}

bool isPhysicalEthernet(const NetworkAdapter &adapter)
{
    return adapter.isPciDevice && !adapter.isWireless;
}

/// The host side of a virtual machine's network has the same addresses on every machine.
bool isVirtualHostMac(const QByteArray &text)
{
    return text == "00-50-56-C0-00-01" || text == "00-50-56-C0-00-08";
}

bool isDistinctive(const NetworkAdapter &adapter)
{
    return !isVirtualHostMac(macText(adapter.address));
}

QByteArray macsOf(const Hardware &hardware, bool (*accepts)(const NetworkAdapter &))
{
    QByteArrayList texts;
    for (const NetworkAdapter &adapter : hardware.networkAdapters()) {
        if (accepts(adapter))
            texts << macText(adapter.address);
    }
    std::sort(texts.begin(), texts.end());
    return texts.join('+');
}

QByteArray macFromMachineId(const Hardware &hardware)
{
    const QByteArray id = hardware.machineId();
    if (id.isEmpty())
        return {};
    const QByteArray hash = QMessageAuthenticationCode::hash(kMachineIdPurpose, id, QCryptographicHash::Sha256);
    return macText(hash.left(NetworkAdapter::kAddressSize));
}

QByteArray macsFromAdaptersInfo(const Hardware &hardware)
{
    return macsOf(hardware, isPhysicalEthernet);
}

QByteArray macListV2(const Hardware &hardware)
{
    QByteArray list = macsFromAdaptersInfo(hardware);
    if (list.isEmpty())
        list = macsOf(hardware, isDistinctive);
    return list.isEmpty() ? macFromMachineId(hardware) : list;
}

QByteArray hdidMd5Hex(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

} // namespace

QByteArray identityV1(const Hardware &hardware)
{
    return hdidMd5Hex(diskIdentity(hardware) + '|' + macsFromAdaptersInfo(hardware));
}

QByteArray identityV2(const Hardware &hardware)
{
    return hdidMd5Hex(diskIdentity(hardware) + '|' + macListV2(hardware));
}

} // namespace tavorin::hdid
