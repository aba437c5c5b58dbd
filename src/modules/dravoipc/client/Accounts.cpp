/*
 * Checks a user name and password against the accounts file and decides which addresses carry the
 * session key that a login yields. logIn() opens the file on each call and changes nothing in the
 * object, which holds only the path. The key it creates comes back through withSession(), which
 * adds it only where isWithinDomain() agrees; isWebAddress() is the looser test, with no domain
 * and plain http allowed.
 */
#include "Accounts.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

#include <array>

namespace {

constexpr std::size_t kSessionKeyBytes = 16;
constexpr char kSessionItem[] = "qpxsid";
constexpr char kSecureScheme[] = "https";
constexpr char kPlainScheme[] = "http";

// Gathers the differing bits of all bytes instead of stopping at the first mismatch, so the time
// taken does not tell how many leading bytes agree. Only a difference in length returns early.
bool equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= char(a[i] ^ b[i]);
    return difference == 0;
}

QString newSessionKey()
{
    // Four words of 32 bits give the 16 bytes, which become 32 hex digits.
    std::array<quint32, kSessionKeyBytes / sizeof(quint32)> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words.data()), int(kSessionKeyBytes)).toHex());
}

} // namespace

Accounts::Accounts(QString file)
    : m_file(std::move(file))
{
}

std::optional<dravocloud::Account> Accounts::logIn(const QString &userName, const QString &password) const
{
    // A separator would reach into another group, or below one.
    if (m_file.isEmpty() || userName.isEmpty() || userName.contains(u'/') || userName.contains(u'\\'))
        return std::nullopt;
    QSettings file(m_file, QSettings::IniFormat);
    if (!file.childGroups().contains(userName))
        return std::nullopt;
    file.beginGroup(userName);
    const QByteArray salt = QByteArray::fromHex(file.value("Salt").toByteArray());
    const QByteArray key = QByteArray::fromHex(file.value("Key").toByteArray());
    if (salt.isEmpty() || key.isEmpty())
        return std::nullopt;
    // The derived key takes the length of the stored one, so a 32-byte "Key" is compared with 32
    // derived bytes.
    const QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                                  kKeyIterations, quint64(key.size()));
    if (!equalInConstantTime(derived, key))
        return std::nullopt;

    dravocloud::Account account;
    account.loggedIn = true;
    account.userId = file.value("Id", userName).toString().toStdString();
    account.userName = file.value("Name", userName).toString().toStdString();
    account.email = file.value("Email").toString().toStdString();
    account.sessionKey = newSessionKey().toStdString();
    return account;
}

bool isWithinDomain(const QUrl &url, const QString &domain)
{
    if (domain.isEmpty() || !url.isValid() || url.scheme() != QLatin1String(kSecureScheme))
        return false;
    // Both sides are brought to lower-case ASCII form, and the root dot is dropped, so
    // "Example.com." matches "example.com".
    QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.endsWith(u'.'))
        host.chop(1);
    // A domain that is no host name, such as one written with its scheme, admits nothing rather than every host.
    const QString wanted = QString::fromLatin1(QUrl::toAce(domain)).toLower();
    if (wanted.isEmpty() || host.isEmpty())
        return false;
    // The added dot keeps the match on a label boundary: for "example.com", "docs.example.com"
    // passes and "myexample.com" does not.
    return host == wanted || host.endsWith(u'.' + wanted);
}

bool isWebAddress(const QUrl &url)
{
    return (url.scheme() == QLatin1String(kSecureScheme) || url.scheme() == QLatin1String(kPlainScheme))
        && !url.host().isEmpty();
}

QUrl withSession(const QUrl &url, const QString &domain, const QString &sessionKey)
{
    if (sessionKey.isEmpty() || !isWithinDomain(url, domain))
        return url;
    QUrlQuery query(url);
    // An item already in the address would otherwise stand beside the new one.
    query.removeAllQueryItems(kSessionItem);
    query.addQueryItem(kSessionItem, sessionKey);
    QUrl signedIn = url;
    signedIn.setQuery(query);
    return signedIn;
}
