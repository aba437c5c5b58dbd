#pragma once

#include <tavorin/Export.h>

#include <QByteArray>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavorin::platform {

/// A disk as the kernel describes it; a field is empty where it tells nothing.
struct Disk
{
    /// The maker's name of the model.
    QByteArray model;
    /// The revision of the disk's own firmware.
    QByteArray firmwareRevision;
    /// The serial number, which the maker's servers take for the machine's.
    QByteArray serialNumber;
};

/// An Ethernet or wireless adapter.
struct NetworkAdapter
{
    /// The bytes of a hardware address.
    static constexpr int kAddressSize = 6;

    /// The address that the adapter was made with: kAddressSize bytes.
    QByteArray address;
    /// Whether it is a wireless adapter.
    bool isWireless = false;
    /// Sits on the PCI bus itself, and not behind a USB controller there.
    bool isPciDevice = false;
};

/// What the kernel tells about the machine's parts. Only files that every user may read are consulted, so root gets
/// the same answers as everybody else.
///
/// It needs no Qt but its byte arrays, and so serves a thread that still runs while the process ends.
class TAVORIN_EXPORT Hardware
{
public:
    /// `root` is the folder that holds "sys" and "etc".
    explicit Hardware(const std::filesystem::path &root = "/");

    /// The disk with the lowest name among those that have a serial number and are neither removable nor on USB.
    [[nodiscard]] std::optional<Disk> firstFixedDisk() const;

    /// The Ethernet and wireless adapters that use the address which they were made with.
    [[nodiscard]] std::vector<NetworkAdapter> networkAdapters() const;

    /// The id of this installation of the system, or empty. It is confidential: only a keyed hash of it may be sent.
    [[nodiscard]] QByteArray machineId() const;

private:
    /// Where a device hangs in the tree of buses, as in "/devices/pci0000:00/0000:00:14.0/usb2/2-1".
    [[nodiscard]] std::string busPath(const std::filesystem::path &device) const;

    std::string m_root;
};

} // namespace tavorin::platform
