#include "AttributeFile_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QDomDocument>

#include <vector>

using namespace tavorin;

namespace {

constexpr QStringView kTimeFormat = u"yyyy-MM-dd hh:mm:ss";
constexpr int kIndent = 1;
constexpr int kNoTrailer = 0;

enum class When { Always, IfPresent, Never };

struct Field
{
    QString Attribute::*member;
    QString name;
    When read = When::IfPresent;
    When written = When::IfPresent;
    /// Published lists spell a few defaults differently on their root element.
    QString rootName = name;
};

const std::vector<Field> &fields()
{
    using enum When;
    static const auto &table = *new std::vector<Field>{
        {&Attribute::name, "name", Always, Always},
        {&Attribute::version, "version", Always, Always, {}}, // The root's own "version" is that of the suite.
        {&Attribute::type, "type", Always, Always},
        {&Attribute::mode, "mode", Always, Always},
        {&Attribute::host, "host", Always, Always},
        {&Attribute::url, "url", IfPresent, Always},
        {&Attribute::url_diff, "url_diff", Never, Never},
        {&Attribute::desc, "desc"},
        {&Attribute::expired, "expired"},
        {&Attribute::entry, "entry"},
        {&Attribute::params, "params"},
        {&Attribute::tag, "tag"},
        {&Attribute::include_dictnum, "include_dictnum", IfPresent, IfPresent, "include_dictNum"},
        {&Attribute::exclude_dictnum, "exclude_dictnum", IfPresent, IfPresent, "exclude_dictNum"},
        {&Attribute::time, "time"},
        {&Attribute::abandon, "abandon"},
        {&Attribute::auth, "auth"},
        {&Attribute::location, "location"},
        {&Attribute::download_forbidden, "download_forbidden"},
        {&Attribute::autorun_forbidden, "autorun_forbidden"},
        {&Attribute::hot_upgrade, "hot_upgrade"},
        {&Attribute::check_filelist, "check_filelist"},
        {&Attribute::p2p_predownload, "p2p_predownload"},
        {&Attribute::predownload, "predownload"},
        {&Attribute::flow_control, "flow_control"},
        {&Attribute::flow_control_failed_action, "flow_control_failed_action"},
        {&Attribute::dynamic_url, "dynamic_url", IfPresent, IfPresent, "has_dynamic_url"},
        {&Attribute::last_url, "last_url"},
        {&Attribute::autorun_delaysecs, "autorun_delaysecs"},
        {&Attribute::size, "size"},
        {&Attribute::fallback_version, "fallback_version"},
        {&Attribute::diff_list, "diff_list", IfPresent, Never},
    };
    return table;
}

QString encodeParams(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString decodeParams(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()).constData());
}

void readFiles(const QDomElement &element, QStringList &files)
{
    const QString contentTag = QStringLiteral("content");
    for (auto content = element.firstChildElement(contentTag); !content.isNull();
         content = content.nextSiblingElement(contentTag)) {
        for (auto file = content.firstChildElement("file"); !file.isNull(); file = file.nextSiblingElement("file")) {
            if (file.hasAttribute("path"))
                files.append(file.attribute("path"));
        }
    }
}

QDomDocument toDocument(const Attribute &attribute)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction("xml", R"(version="1.0" encoding="UTF-8")"));
    QDomElement root = document.appendChild(document.createElement("plugin")).toElement();

    for (const Field &field : fields()) {
        const QString &value = attribute.*field.member;
        if (field.written == When::Always || (field.written == When::IfPresent && !value.isEmpty()))
            root.setAttribute(field.name, field.member == &Attribute::params ? encodeParams(value) : value);
    }
    if (!attribute.files.isEmpty()) {
        QDomNode content = root.appendChild(document.createElement("content"));
        for (const QString &path : attribute.files)
            content.appendChild(document.createElement("file")).toElement().setAttribute("path", path);
    }
    return document;
}

bool writeDomFile(const QString &path, const QDomDocument &document, const QString &key)
{
    QByteArray content = document.toByteArray(kIndent);
    return (key.isEmpty() || zrt::KDES::encrypt(key, content)) && platform::replaceFile(path, content);
}

} // namespace

void parsePluginAttrElement(const QDomElement &element, Attribute &attribute)
{
    for (const Field &field : fields()) {
        if (field.read == When::Always || (field.read == When::IfPresent && element.hasAttribute(field.name))) {
            const QString value = element.attribute(field.name).trimmed();
            attribute.*field.member = field.member == &Attribute::params ? decodeParams(value) : value;
        }
    }
    attribute.url = expandUrlTemplate(attribute.url, attribute.name, attribute.version, {});
    readFiles(element, attribute.files);
}

bool readPluginAttrFile(const QString &folder, Attribute &attribute)
{
    QDomDocument document;
    if (!zrt::readDesEncryptedFile(attributeFilePath(folder), document, pluginkeys::cipherKey(), kNoTrailer))
        return false;
    parsePluginAttrElement(document.documentElement(), attribute);
    return true;
}

bool writePluginAttrFile(const QString &folder, const Attribute &attribute, const QString &diffVersion)
{
    const QDomDocument document = toDocument(attribute);
    QDomElement root = document.documentElement();
    root.setAttribute("time", QDateTime::currentDateTime().toString(kTimeFormat));
    if (!diffVersion.isEmpty())
        root.setAttribute("diffversion", diffVersion);
    return writeDomFile(attributeFilePath(folder), document, pluginkeys::cipherKey());
}

namespace tavorin {

QString attributeFilePath(const QString &folder)
{
    return QStringLiteral("%1/%2").arg(folder, kAttributeFileName);
}

Attribute pluginListDefaults(const QDomElement &root)
{
    Attribute defaults;
    for (const Field &field : fields())
        defaults.*field.member = root.attribute(field.rootName);
    return defaults;
}

QDateTime parsePluginTime(const QString &text)
{
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, kTimeFormat.toString());
}

} // namespace tavorin
