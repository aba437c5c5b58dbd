#include "KxJSApiFileHandler.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 kDefaultMaxSize = 10 * 1024 * 1024;
// Whatever limit a page asks for: the answer carries the content as Base64 in one string of the page's script engine,
// which holds at most 2^29 characters, and the answer's texts would outgrow what a QByteArray can hold long before a
// file of 2 GiB.
constexpr qint64 kLargestFile = 256 * 1024 * 1024;

void fail(KxWebViewJSContext &context, const char *message)
{
    context.result["callstatus"] = "error";
    context.result["errormsg"] = message;
}

/// A limit that is no number, such as a text, allows only an empty file.
qint64 sizeLimit(const QVariantMap &args)
{
    const auto limit = args.find(QStringLiteral("maxsize"));
    if (limit == args.end())
        return kDefaultMaxSize;
    switch (limit->userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return limit->toLongLong();
    default:
        return 0;
    }
}

/// Empty when `text` is no Base64. Pages may break the text into lines.
QByteArray decodedBase64(const QString &text)
{
    QByteArray encoded = text.toLatin1();
    encoded.replace('\n', QByteArray()).replace('\r', QByteArray());
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

} // namespace

KxJSApiFileHandler::KxJSApiFileHandler(QObject *parent, KxWebViewAsynJSObject *root)
    : KxWebViewJSApiHandler(parent, root)
{
}

void KxJSApiFileHandler::open(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString path = args.value(QStringLiteral("path")).toString();
    if (path.isEmpty())
        return fail(context, "empty file path");
    const QFileInfo info(path);
    if (!info.exists())
        return fail(context, "file path not exists");
    if (info.size() > std::min(sizeLimit(args), kLargestFile))
        return fail(context, "file too large");

    // A device or a pipe reports no size and may never end.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return fail(context, "file path open failed");
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(context, "file path open failed");
    context.result["size"] = QByteArray::number(data.size()).toStdString();
    // Straight from the encoded bytes: a file near the limit gives 14 MB of text, and each copy shows.
    const QByteArray encoded = data.toBase64();
    context.result["data"] = Json::Value(encoded.cbegin(), encoded.cend());
    context.result["path"] = path.toStdString();
}

void KxJSApiFileHandler::create(KxWebViewJSContext &) { }

void KxJSApiFileHandler::del(KxWebViewJSContext &) { }

void KxJSApiFileHandler::exist(KxWebViewJSContext &context)
{
    const QString path = parseContextArgs(context).value(QStringLiteral("filePath")).toString();
    if (path.isEmpty())
        return fail(context, "input json invalid");
    context.result["exist"] = QFileInfo::exists(path);
}

void KxJSApiFileHandler::write(KxWebViewJSContext &context)
{
    const QVariantMap args = parseContextArgs(context);
    // Decoded before the file is opened, which empties it, so that a refused content keeps the old file.
    const QByteArray content = decodedBase64(args.value(QStringLiteral("content")).toString());
    if (content.isEmpty())
        return fail(context, "file content is empty");
    // A pipe that nobody reads would block the page's thread once its buffer is full, and a device is no file.
    QFile file(args.value(QStringLiteral("path")).toString());
    const QFileInfo target(file.fileName());
    if ((target.exists() && !target.isFile()) || !file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return fail(context, "create file failed");
    if (file.write(content) != content.size() || !file.flush())
        return fail(context, "write file failed");
    context.result["size"] = QByteArray::number(content.size()).toStdString();
}

void KxJSApiFileHandler::writefile(KxWebViewJSContext &context)
{
    write(context);
}

#include "moc_KxJSApiFileHandler.cpp"
