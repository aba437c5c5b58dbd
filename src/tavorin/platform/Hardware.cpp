#include "Hardware.h"

#include <tavorin/platform/File.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include <net/if_arp.h>

namespace tavorin::platform {
namespace {

namespace fs = std::filesystem;

constexpr char kPermanentAddress[] = "0";
constexpr int kSerialPageHeaderSize = 4;
/// The kernel hands out attributes of one page at most.
constexpr std::size_t kLargestAttribute = 4096;

QByteArray publicContent(const fs::path &path)
{
    std::error_code error;
    if ((fs::status(path, error).permissions() & fs::perms::others_read) == fs::perms::none)
        return {};
    std::optional<File> file = File::open(path, File::Mode::Read);
    QByteArray content(kLargestAttribute, Qt::Uninitialized);
    const std::optional<std::size_t> size = file ? file->read(asMutableBytes(content)) : std::nullopt;
    content.truncate(size ? static_cast<int>(*size) : 0);
    return content;
}

/// The first of `names` that holds a text. Each driver has its own name for the same fact.
QByteArray attribute(const fs::path &folder, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QByteArray text = publicContent(folder / name).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QByteArray serialNumber(const fs::path &disk)
{
    const QByteArray serial = attribute(disk, {"device/serial", "serial"});
    if (!serial.isEmpty())
        return serial;
    // SCSI and SATA disks have only the raw page of their vital product data, which some pad with NUL.
    return publicContent(disk / "device/vpd_pg80").mid(kSerialPageHeaderSize).replace('\0', ' ').trimmed();
}

/// By name, as the kernel's own listings are.
std::vector<fs::path> devicesIn(const fs::path &folder)
{
    std::vector<fs::path> devices;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (std::error_code ignored; entry->is_directory(ignored))
            devices.push_back(entry->path());
    }
    std::sort(devices.begin(), devices.end());
    return devices;
}

bool isThere(const fs::path &path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

bool isOnUsb(const std::string &busPath)
{
    return busPath.find("/usb") != std::string::npos;
}

} // namespace

Hardware::Hardware(const std::filesystem::path &root)
{
    std::error_code error;
    m_root = fs::canonical(root, error).native();
    if (error)
        m_root = root.native();
    if (m_root.ends_with('/'))
        m_root.pop_back();
}

std::optional<Disk> Hardware::firstFixedDisk() const
{
    for (const fs::path &disk : devicesIn(m_root + "/sys/block")) {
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
    for (const fs::path &adapter : devicesIn(m_root + "/sys/class/net")) {
        const QByteArray address = QByteArray::fromHex(attribute(adapter, {"address"}));
        if (attribute(adapter, {"type"}).toInt() != ARPHRD_ETHER || address.size() != NetworkAdapter::kAddressSize
            || attribute(adapter, {"addr_assign_type"}) != kPermanentAddress)
            continue;

        // The path tells, and not the subsystem: that of a paravirtual card on the PCI bus is "virtio".
        const std::string path = busPath(adapter);
        adapters.push_back({
            .address = address,
            .isWireless = isThere(adapter / "wireless") || isThere(adapter / "phy80211"),
            .isPciDevice = path.find("/pci") != std::string::npos && !isOnUsb(path),
        });
    }
    return adapters;
}

QByteArray Hardware::machineId() const
{
    return attribute(m_root, {"etc/machine-id", "var/lib/dbus/machine-id"});
}

std::string Hardware::busPath(const std::filesystem::path &device) const
{
    std::error_code error;
    const std::string path = fs::canonical(device / "device", error).native();
    return error || !path.starts_with(m_root) ? std::string() : path.substr(m_root.size());
}

} // namespace tavorin::platform
