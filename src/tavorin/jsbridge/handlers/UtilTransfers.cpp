#include "UtilTransfers_p.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <cstring>

namespace tavorin::jsbridge {
namespace {

constexpr char kKeptInDownloadUrls[] = ":-_.~= &%/+{}[]|<>*`^\\?";
constexpr int kProgressDigits = 6;

bool isKeptInDownloadUrl(char byte)
{
    const bool isAsciiAlphanumeric =
        (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
    return isAsciiAlphanumeric || (byte != '\0' && std::strchr(kKeptInDownloadUrls, byte));
}

} // namespace

QString percentEncodedDownloadUrl(const QString &url)
{
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    constexpr int kNibble = 4;
    constexpr int kLowNibble = 0x0F;
    const QByteArray utf8 = url.toUtf8();
    QByteArray encoded;
    encoded.reserve(utf8.size());
    for (const char byte : utf8) {
        if (isKeptInDownloadUrl(byte)) {
            encoded += byte;
            continue;
        }
        const auto value = static_cast<unsigned char>(byte);
        encoded += '%';
        encoded += kHexDigits[value >> kNibble];
        encoded += kHexDigits[value & kLowNibble];
    }
    return QString::fromLatin1(encoded);
}

QString progressText(double done, double total)
{
    const double ratio = done / total;
    return QString::number(std::isfinite(ratio) ? ratio : 0.0, 'g', kProgressDigits);
}

QString jsonStringContent(const QString &text)
{
    // ["..."]: the array's brackets and the string's quotes.
    constexpr int kFrame = 2;
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(kFrame, json.size() - 2 * kFrame));
}

} // namespace tavorin::jsbridge
