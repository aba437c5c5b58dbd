#include "Publisher.h"

#include <support/Test.h>

#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamWriter>

namespace tavorin::test {
namespace {

/// Files on the disk, for as long as the packager needs them.
class Folder : public QTemporaryDir
{
public:
    explicit Folder(const FileTree &files)
        : QTemporaryDir(sandboxRoot() + "/files-XXXXXX")
    {
        writeTree(path(), files);
    }
};

QString deploymentPath()
{
    return installationPath("cfgs/deployment.ini");
}

QString listFolder()
{
    return QStringLiteral("/addons/list/win-i386/%1/_plgpack").arg(Publisher::kSuiteVersion);
}

void writeAttributes(QXmlStreamWriter &xml, const ListAttributes &attributes)
{
    for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute)
        xml.writeAttribute(attribute.key(), attribute.value());
}

} // namespace

Publisher::Publisher()
    : m_secrets(sandboxRoot() + "/publisher-XXXXXX")
{
    const QByteArray publicKey = packager({"make-key", "--key", keyPath()}).trimmed();
    setDeploymentValue("Keys/PublisherPublic", QString::fromLatin1(publicKey));
    setDeploymentValue("Signing/Authority", m_secrets.filePath("authority.pem"));
    setDeploymentValue("Signing/Signer", kSignerName);

    setProductValue("Support/PluginsPlatform", true);
    for (const QString &service : QStringList{"PluginMgrServer", "PluginFlowServer", "PluginDiffServer",
                                              "DownloadFlowServer", "PluginDownloadServer"})
        setProductValue("Server/" + service, m_server.url());
}

QString Publisher::indexPath()
{
    return listFolder() + "/index.ini";
}

QString Publisher::listPath(int number)
{
    return QStringLiteral("%1/%2/plgpack.plgx").arg(listFolder(), QString::number(number));
}

QString Publisher::packagePath(const QString &name, const QString &version)
{
    return QStringLiteral("/per-plugin/dl/addons/pool/win-i386/%1_%2.7z").arg(name, version);
}

QString Publisher::differencePath(const QString &name, const QString &oldVersion, const QString &version)
{
    return packagePath(name, oldVersion + u'_' + version);
}

QString Publisher::publishPackage(const QString &name, const QString &version, const FileTree &files)
{
    return publish("package", {name, version, Folder(files).path()});
}

QString Publisher::publishDifference(const QString &name, const QString &oldVersion, const FileTree &oldFiles,
                                     const QString &version, const FileTree &files)
{
    return publish("difference", {name, oldVersion, Folder(oldFiles).path(), version, Folder(files).path()});
}

ListAttributes Publisher::entry(const QString &name, const QString &version, const ListAttributes &more) const
{
    ListAttributes attributes{{"name", name},
                              {"version", version},
                              {"type", "dll"},
                              {"host", "common"},
                              {"url", m_server.url(packagePath("$plugin_name$", "$plugin_version$"))}};
    attributes.insert(more);
    return attributes;
}

QByteArray Publisher::listText(int number, const QVector<ListAttributes> &entries, const ListAttributes &root) const
{
    ListAttributes rootAttributes{
        {"version", kSuiteVersion},
        {"ver", QString::number(number)},
        {"url_diff", m_server.url(differencePath("$plugin_name$", "$plugin_diffversion$", "$plugin_version$"))}};
    rootAttributes.insert(root);

    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument();
    xml.writeStartElement("plugins");
    writeAttributes(xml, rootAttributes);
    for (const ListAttributes &attributes : entries) {
        xml.writeEmptyElement("plugin");
        writeAttributes(xml, attributes);
    }
    xml.writeEndDocument();
    return text;
}

void Publisher::publishList(int number, const QVector<ListAttributes> &entries, const ListAttributes &root,
                            const QStringList &applications)
{
    const Folder lists({});
    QStringList arguments = QStringList{"list", "--key", keyPath(), "--deployment", deploymentPath()};
    for (const QString &application : applications)
        arguments += writeFile(lists.filePath(application + ".xml"), listText(number, entries, root));
    packager(arguments + indexOptions(number));
}

void Publisher::announceDynamicAddress(const QString &path)
{
    const QFileInfo file(m_server.filePath(path));
    const QJsonObject info{{"url", m_server.url(path)},
                           {"file_size", file.size()},
                           {"last_modify_time", file.lastModified().toMSecsSinceEpoch()}};
    m_server.answer("/v2/query", QJsonDocument(QJsonObject{{"pass", true}, {"info", info}}).toJson());
}

QByteArray Publisher::sign(const QByteArray &data) const
{
    return packager({"sign", "--key", keyPath()}, data);
}

QByteArray Publisher::encipher(const QByteArray &data) const
{
    return packager({"encipher", "--deployment", deploymentPath()}, data);
}

QByteArray Publisher::archive(const FileTree &files) const
{
    return packager({"archive", Folder(files).path()});
}

void Publisher::publishListPackage(int number, const QByteArray &package)
{
    packager(QStringList{"index"} + indexOptions(number), package);
}

QByteArray Publisher::moduleSignature(const QByteArray &module) const
{
    if (!QFileInfo::exists(m_secrets.filePath("authority.pem")))
        packager({"make-signer", "--signer", m_secrets.path(), kSignerName});
    const Folder folder(FileTree{{"module", module}});
    packager({"sign-module", "--signer", m_secrets.path(), folder.filePath("module")});
    return readFile(folder.filePath("module.p7s"));
}

QByteArray Publisher::packager(const QStringList &arguments, const QByteArray &input)
{
    const ProcessResult result = run(sourcePath("tools/package_plugins.py"), arguments, input);
    EXPECT_EQ(result.exitCode, 0) << arguments.join(u' ');
    return result.output;
}

QString Publisher::keyPath() const
{
    return m_secrets.filePath("publisher.pem");
}

QStringList Publisher::indexOptions(int number) const
{
    return {"--site=" + m_server.filePath(), "--url=" + m_server.url(), QStringLiteral("--suite=") + kSuiteVersion,
            "--number=" + QString::number(number)};
}

QString Publisher::publish(const QString &command, const QStringList &arguments)
{
    const QStringList options{command, "--key", keyPath(), "--site", m_server.filePath()};
    const QString path = u'/' + QString::fromUtf8(packager(options + arguments).trimmed());
    m_server.touch(path);
    return m_server.url(path);
}

} // namespace tavorin::test
