#include "CUpdatePatchStatus.h"

#include <tavorin/platform/Files.h>
#include <tavorin/platform/KnownFolders.h>
#include <tavorin/platform/Paths.h>

#include <QFileInfo>
#include <QMap>
#include <QVariant>

#include <mutex>

using namespace tavorin;

namespace {

struct Status
{
    std::mutex mutex;
    bool fileOutput = false;
    int errorCode = CUpdatePatchStatus::NoError;
    std::wstring errorText;
};

Status &status()
{
    // Never destroyed: an update may still run on a pool thread while the process exits.
    static Status &status = *new Status;
    return status;
}

/// Changes some values and keeps the others. QSettings would quote and escape them, which the file's readers do not
/// undo.
void writeStatusFile(QMap<QString, QString> values)
{
    const QString path = platform::fromPath(platform::folders::executable() / "PatchError.cfg");
    for (const QString &line : QString::fromUtf8(platform::readFile(path).value_or(QByteArray())).split("\r\n")) {
        if (const QString key = line.section(u'=', 0, 0); key != line && !values.contains(key))
            values.insert(key, line.section(u'=', 1));
    }

    QString text = "[Patch]\r\n";
    for (auto value = values.begin(); value != values.end(); ++value)
        text += value.key() + u'=' + value->replace(u'\r', u' ').replace(u'\n', u' ') + "\r\n";
    // The file only informs: an update does not fail for want of it.
    static_cast<void>(platform::replaceFile(path, text.toUtf8()));
}

} // namespace

void CUpdatePatchStatus::setFileOutput(bool enabled)
{
    const std::scoped_lock lock(status().mutex);
    status().fileOutput = enabled;
}

void CUpdatePatchStatus::lastError(int *code, std::wstring *text)
{
    const std::scoped_lock lock(status().mutex);
    if (code)
        *code = status().errorCode;
    if (text)
        *text = status().errorText;
}

void CUpdatePatchStatus::recordError(Error code, const std::wstring &text)
{
    const std::scoped_lock lock(status().mutex);
    status().errorCode = code;
    status().errorText = text;
    if (status().fileOutput)
        writeStatusFile({{"DiffErrorID", QString::number(code)}, {"DiffErrorDesc", QString::fromStdWString(text)}});
}

void CUpdatePatchStatus::recordProgress(const std::wstring &file, bool allFinished)
{
    const std::scoped_lock lock(status().mutex);
    if (!status().fileOutput)
        return;

    QMap<QString, QString> values = {{"AllFinished", QVariant(allFinished).toString()}};
    if (!file.empty())
        values.insert("PatchingFile", QFileInfo(QString::fromStdWString(file)).fileName());
    writeStatusFile(values);
}
