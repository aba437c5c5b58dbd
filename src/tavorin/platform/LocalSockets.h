#pragma once

#include <tavorin/platform/File.h>

#include <QStringView>

#include <filesystem>
#include <optional>

#include <sys/types.h>

/// Local sockets stand for the named pipes of the suite's processes: AF_UNIX stream sockets in a folder that only
/// the user can enter. Every end checks that its peer runs as the same user, and no server can take a name that a
/// living server holds. All descriptors here are non-blocking and are not inherited by programs that the process
/// starts. After a failure `errno` tells the cause.
namespace tavorin::platform::localsockets {

/// The folder of the sockets: "tavorin" below XDG_RUNTIME_DIR when that is the user's private folder, otherwise
/// below the private temporary folder. It is created, owned by the user and closed to everybody else.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path folder();

/// The socket file for a pipe name. A leading "\\.\pipe\" is dropped and case does not count, as with pipes. "%",
/// "/", a zero character and a leading "." are percent-escaped, so that every name stays one file of the folder; a path
/// that would not fit into a socket address ends in a hash of the name instead. Empty for an empty name.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path pathFor(QStringView name);

/// Who is at the other end of a connected socket, as the system saw it when the connection was made.
struct PeerCredentials
{
    /// The peer's process.
    pid_t pid = 0;
    /// The peer's user.
    uid_t uid = 0;
};

/// The credentials of the peer of a connected socket; empty when the system does not tell.
[[nodiscard]] TAVORIN_EXPORT std::optional<PeerCredentials> peerCredentials(int descriptor);

/// Whether a peer may talk to this process: only its own user may.
[[nodiscard]] TAVORIN_EXPORT bool isTrustedPeer(const PeerCredentials &peer);

/// Connects to the server of a name, without waiting. A server that runs as another user counts as absent
/// (ECONNREFUSED); EAGAIN means that the server is alive but has no room for another connection now.
[[nodiscard]] TAVORIN_EXPORT std::optional<File> connect(QStringView name);

/// A listening socket that owns its name. Its file goes with it, unless another server has put its own there since.
class TAVORIN_EXPORT Listener
{
public:
    /// Fails with EADDRINUSE while a living server has the name. The file of a dead one is replaced.
    [[nodiscard]] static std::optional<Listener> listen(QStringView name);

    /// Takes over the socket and the name of `other`, which then removes nothing.
    Listener(Listener &&other) noexcept;
    /// Closes this listener and takes over the socket and the name of `other`.
    Listener &operator=(Listener &&other) noexcept;
    ~Listener();

    /// The listening socket, to watch for connections.
    [[nodiscard]] int descriptor() const { return m_socket.descriptor(); }
    /// The socket file.
    [[nodiscard]] const std::filesystem::path &path() const { return m_path; }

    /// The next waiting connection of a trusted peer. Empty when none waits (EAGAIN) or the peer was refused (EPERM,
    /// and its connection is closed).
    [[nodiscard]] std::optional<File> accept();

private:
    Listener(File socket, std::filesystem::path path);
    void removeFile();

    File m_socket;
    std::filesystem::path m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace tavorin::platform::localsockets
