#pragma once

#include <tavorin/platform/File.h>

#include <QStringView>

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>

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
    /// The socket, for WakeUp::wait(); it stays this object's.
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

/// What one transfer on a connection did.
struct Transfer
{
    /// How it ended.
    enum class Status {
        Done, ///< `bytes` moved; none only when sending pieces without bytes.
        WouldBlock, ///< Nothing can move now, or there was no room to receive into; wait for the connection.
        Closed, ///< The peer has closed its end (receiving only).
        Failed, ///< The connection is broken; `error` tells why.
    };
    Status status = Status::Done; ///< How it ended.
    std::size_t bytes = 0; ///< How many bytes moved.
    int error = 0; ///< The system's error number of a Failed one; 0 otherwise.
};

/// One end of a connection, which owns its socket and never waits: the caller waits with WakeUp::wait().
class TAVORIN_EXPORT Connection
{
public:
    /// The most pieces that one send() hands to the system.
    static constexpr std::size_t kMostPieces = 64;

    /// Takes over a connected socket, as connect() and Listener::accept() give it.
    explicit Connection(File socket);

    /// The socket, for WakeUp::wait(); it stays this object's.
    [[nodiscard]] int descriptor() const { return m_socket.descriptor(); }

    /// Reads what has arrived, up to the size of `buffer`.
    [[nodiscard]] Transfer receive(MutableBytes buffer);
    /// Writes as much of the first kMostPieces pieces, in their order, as the system takes now, with one call. A
    /// peer that has gone is Failed with EPIPE; the process gets no signal for it.
    [[nodiscard]] Transfer send(std::span<const Bytes> pieces);

private:
    File m_socket;
};

/// Lets any thread wake one that waits for a connection. A wake-up given before the wait is not lost, and several
/// count as one.
class TAVORIN_EXPORT WakeUp
{
public:
    /// What wait() found. A connection that has failed or whose peer has gone is ready both ways, also when neither
    /// was asked for, so that the next transfer tells what happened.
    struct Ready
    {
        bool readable = false; ///< Something can be received, or the connection has ended.
        bool writable = false; ///< Something can be sent, or the connection has ended.
    };

    /// Empty when the system has no room for another one.
    [[nodiscard]] static std::optional<WakeUp> create();

    /// Wakes the waiting thread, or the next wait() at once. Thread-safe.
    void wake() const;
    /// Waits for a wake-up, for `connection` to be ready in a direction that is asked for, or for `timeout` (none
    /// waits for ever). A connection may be null, or asked for neither, to wait for the wake-up alone. Takes the
    /// wake-up that ended the wait.
    [[nodiscard]] Ready wait(const Connection *connection, bool read, bool write,
                             std::optional<std::chrono::milliseconds> timeout = std::nullopt) const;

private:
    explicit WakeUp(File event);

    File m_event;
};

} // namespace tavorin::platform::localsockets
