#include "UpdateWriter.h"

#include <support/patch/BinaryPatchWriter.h>
#include <support/patch/EnsemblePatchWriter.h>

#include <QCryptographicHash>
#include <QTextCodec>

namespace tavorin::test {
namespace {

QByteArray makePatch(const QByteArray &oldFile, const QByteArray &newFile, PatchFormat format)
{
    if (format == PatchFormat::Binary)
        return BinaryPatch::make(oldFile, newFile).serialized();
    const ByteVector patch = makeEnsemblePatch(asBytes(oldFile), asBytes(newFile));
    return {asChars(patch).data(), static_cast<int>(patch.size())};
}

} // namespace

QByteArray makeUpdateList(const QStringList &lines)
{
    // The codec writes the byte order mark.
    return QTextCodec::codecForName("UTF-16LE")->fromUnicode(lines.join("\r\n") + "\r\n");
}

QString updateLine(const QString &operation, const QString &path, const QByteArray &content)
{
    const QByteArray digest = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
    return QStringLiteral("file|%1|%2|%3").arg(operation, QString(path).replace(u'/', u'\\'), QLatin1String(digest));
}

FileTree makeUpdate(const FileTree &oldVersion, const FileTree &newVersion, PatchFormat format)
{
    FileTree update;
    QStringList lines;
    for (const auto &[path, content] : newVersion.toStdMap()) {
        if (!oldVersion.contains(path)) {
            lines += updateLine("add", path, content);
            update.insert(path, content);
        } else if (oldVersion[path] == content) {
            lines += updateLine("copy", path, content);
        } else {
            lines += updateLine("change", path, content);
            update.insert(path, makePatch(oldVersion[path], content, format));
        }
    }
    update.insert("Update.cfg", makeUpdateList(lines));
    return update;
}

} // namespace tavorin::test
