#pragma once

#include <support/TestFiles.h>
#include <support/plugins/LoopbackServer.h>

#include <QStringList>

namespace tavorin::test {

/// The attributes of an element of a plug-in list.
using ListAttributes = QMap<QString, QString>;

/// A publisher of plug-ins, with a new key, tools/package_plugins.py and a running server.
///
/// It sets the sandbox up to trust it and to go online to it, so make it before the library reads its configuration,
/// and so before the application object. Further processes of the test share that set-up.
///
///     Publisher publisher;
///     publisher.publishPackage("notes", "1.0.0.1", {{"notes.txt", "text"}});
///     publisher.publishList(1, {publisher.entry("notes", "1.0.0.1")});
///     TestApplication application;
class Publisher
{
public:
    static constexpr char kSuiteVersion[] = "11.1.0.1";
    static constexpr char kSignerName[] = "Test Publisher Co., Ltd.";

    Publisher();

    [[nodiscard]] LoopbackServer &server() { return m_server; }

    /// Paths on the server.
    [[nodiscard]] static QString indexPath();
    [[nodiscard]] static QString listPath(int number);
    [[nodiscard]] static QString packagePath(const QString &name, const QString &version);
    [[nodiscard]] static QString differencePath(const QString &name, const QString &oldVersion, const QString &version);

    /// These answer the URL.
    QString publishPackage(const QString &name, const QString &version, const FileTree &files);
    QString publishDifference(const QString &name, const QString &oldVersion, const FileTree &oldFiles,
                              const QString &version, const FileTree &files);

    /// A list entry for all applications, with the URL of its package. `more` adds and replaces attributes.
    [[nodiscard]] ListAttributes entry(const QString &name, const QString &version,
                                       const ListAttributes &more = {}) const;
    /// The plain text of a list. Its root has "version", "ver" and "url_diff"; `root` adds and replaces attributes.
    [[nodiscard]] QByteArray listText(int number, const QVector<ListAttributes> &entries,
                                      const ListAttributes &root = {}) const;
    /// Publishes the same list for each of `applications`, and its index.
    void publishList(int number, const QVector<ListAttributes> &entries, const ListAttributes &root = {},
                     const QStringList &applications = {QStringLiteral("qpx")});

    /// From now on the flow service lets downloads pass and names the file at `path`, as it is now, as their address.
    void announceDynamicAddress(const QString &path);

    /// The steps that packages are made of, for forging them and for files that no server delivers. A stored list is
    /// `sign(encipher(listText(...)))`, a list package `sign(encipher(archive({{"qpx/plugin.plg", sign(text)}})))`.
    [[nodiscard]] QByteArray sign(const QByteArray &data) const;
    [[nodiscard]] QByteArray encipher(const QByteArray &data) const;
    [[nodiscard]] QByteArray archive(const FileTree &files) const;
    /// Publishes any bytes as the list package, with an index that fits them.
    void publishListPackage(int number, const QByteArray &package);

    /// The detached signature of a module that has this content, to be stored as "<its file>.p7s".
    [[nodiscard]] QByteArray moduleSignature(const QByteArray &module) const;

    /// Runs the packager and answers its output, or fails the test.
    static QByteArray packager(const QStringList &arguments, const QByteArray &input = {});

private:
    [[nodiscard]] QString keyPath() const;
    [[nodiscard]] QStringList indexOptions(int number) const;
    QString publish(const QString &command, const QStringList &arguments);

    LoopbackServer m_server;
    QTemporaryDir m_secrets;
};

} // namespace tavorin::test
