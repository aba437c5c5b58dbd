#include "RubyScripts_p.h"

#include <tavorin/platform/Files.h>
#include <tavorin/runtime/crypto/KDES.h>
#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QFileInfo>

namespace tavorin::ruby {
namespace {

/// What a signed plain script ends in before its signature.
constexpr char kCommentLine[] = "\n#";

std::optional<QByteArray> decipher(const QByteArray &data)
{
    if (data.size() <= KSignature::kSignatureSize || !KSignature::instance()->verify(data))
        return std::nullopt;
    QByteArray body = data.left(data.size() - KSignature::kSignatureSize);
    if (body.isEmpty() || !zrt::KDES::decrypt(pluginkeys::cipherKey(), body))
        return std::nullopt;
    return body;
}

} // namespace

bool hasSuffix(const QString &path, QLatin1String suffix)
{
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> decipherScript(const QByteArray &data)
{
    TAVORIN_PERF_SCOPE("decryptRubyStream");
    return decipher(data);
}

std::optional<QByteArray> decipherScriptFile(const QString &path)
{
    TAVORIN_PERF_SCOPE("decryptRubyFile");
    // One read for the check and the body: a file replaced between two reads would run unchecked.
    const std::optional<QByteArray> data = platform::readFile(path);
    return data ? decipher(*data) : std::nullopt;
}

bool isSignedPlainScriptFile(const QString &path)
{
    const std::optional<QByteArray> data = platform::readFile(path);
    return data && data->size() > KSignature::kSignatureSize
        && data->chopped(KSignature::kSignatureSize).endsWith(kCommentLine) && KSignature::instance()->verify(*data);
}

QString singleQuotedBody(const QString &path)
{
    QString body;
    body.reserve(path.size());
    for (const QChar character : path) {
        if (character == u'\\' || character == u'\'')
            body += u'\\';
        body += character;
    }
    return body;
}

} // namespace tavorin::ruby
