#include "CefEngine.h"

#include <tavorin/platform/File.h>
#include <tavorin/platform/Paths.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace cxkit {
namespace {

/// The profile's cookies, as the store reports them. The host's own requests read them, but what their answers set
/// never reaches the store, so it is not kept here either.
class CookieMirror : public QNetworkCookieJar
{
public:
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }

    using QNetworkCookieJar::deleteCookie;
    using QNetworkCookieJar::insertCookie;
    using QNetworkCookieJar::validateCookie;
};

struct PendingCookie
{
    QNetworkCookie cookie;
    std::function<void(bool)> done;
};

struct ProfileEntry
{
    QWebEngineProfile *profile = nullptr;
    int users = 0;
    QNetworkAccessManager *network = nullptr;
    CookieMirror *mirror = nullptr;
    QList<PendingCookie> pending;
    /// For each cookie's identity, how many versions the store has reported and not yet removed.
    QHash<QString, int> versions;
};

QString cookieIdentity(const QNetworkCookie &cookie)
{
    return QString::fromUtf8(cookie.name()) + u';' + cookie.domain() + u';' + cookie.path();
}

bool isSameCookie(const QNetworkCookie &a, const QNetworkCookie &b)
{
    return a.name() == b.name() && a.path() == b.path()
        && a.domain().remove(0, a.domain().startsWith(u'.') ? 1 : 0)
        == b.domain().remove(0, b.domain().startsWith(u'.') ? 1 : 0);
}

class Engine final : public CefEngine
{
public:
    QWebEngineProfile *acquireProfile(const QString &storageFolder) override
    {
        // Two profiles on one folder would fight over its files: "a/b/" and "a//b" are the same folder.
        const QString folder =
            storageFolder.isEmpty() ? QString() : QDir::cleanPath(QDir(storageFolder).absolutePath());
        ProfileEntry &entry = m_profiles[folder];
        if (!entry.profile)
            makeProfile(entry, folder);
        ++entry.users;
        return entry.profile;
    }

    QWebEngineProfile *acquireOwnProfile() override
    {
        // A key that no storage folder can have, since a path has no line feed at its start.
        const QString key = QStringLiteral("\n%1").arg(++m_ownProfiles);
        ProfileEntry &entry = m_profiles[key];
        makeProfile(entry, QString());
        ++entry.users;
        return entry.profile;
    }

    void releaseProfile(QWebEngineProfile *profile) override
    {
        for (auto it = m_profiles.begin(); it != m_profiles.end(); ++it) {
            if (it->profile != profile || --it->users > 0)
                continue;
            for (const PendingCookie &pending : std::as_const(it->pending))
                pending.done(false);
            delete it->network;
            delete it->profile;
            m_profiles.erase(it);
            return;
        }
    }

    QNetworkAccessManager *networkAccess(QWebEngineProfile *profile) override
    {
        ProfileEntry *entry = find(profile);
        return entry ? entry->network : nullptr;
    }

    QList<QNetworkCookie> cookiesForUrl(QWebEngineProfile *profile, const QUrl &url) override
    {
        ProfileEntry *entry = find(profile);
        return entry ? entry->mirror->cookiesForUrl(url) : QList<QNetworkCookie>();
    }

    void setCookie(QWebEngineProfile *profile, const QUrl &url, const QNetworkCookie &cookie,
                   const std::function<void(bool)> &done) override
    {
        ProfileEntry *entry = find(profile);
        QNetworkCookie normalized = cookie;
        normalized.normalize(url);
        // Chromium also drops a secure cookie that an insecure page sets.
        const bool isRefused = normalized.isSecure() && url.scheme() != QLatin1String("https");
        if (!entry || isRefused || !entry->mirror->validateCookie(normalized, url)) {
            done(false);
            return;
        }
        // An expired cookie removes those it matches and is not stored itself, as in a QNetworkCookieJar.
        const QDateTime expiry = normalized.expirationDate();
        const bool isExpired = expiry.isValid() && expiry <= QDateTime::currentDateTimeUtc();
        if (!isExpired)
            entry->pending.append({normalized, done});
        profile->cookieStore()->setCookie(normalized, url);
        if (isExpired)
            done(false);
    }

    int deleteCookie(QWebEngineProfile *profile, const QUrl &url, const QString &name) override
    {
        ProfileEntry *entry = find(profile);
        if (!entry)
            return 0;
        int count = 0;
        for (const QNetworkCookie &cookie : entry->mirror->cookiesForUrl(url)) {
            if (cookie.name() != name.toUtf8())
                continue;
            profile->cookieStore()->deleteCookie(cookie);
            entry->mirror->deleteCookie(cookie);
            ++count;
        }
        return count;
    }

    void addReliableProtocol(const QString &scheme) override
    {
        if (!m_profiles.isEmpty() || QWebEngineUrlScheme::schemeByName(scheme.toUtf8()).name() == scheme.toUtf8())
            return;
        QWebEngineUrlScheme secure(scheme.toUtf8());
        secure.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(secure);
    }

private:
    ProfileEntry *find(QWebEngineProfile *profile)
    {
        for (ProfileEntry &entry : m_profiles) {
            if (entry.profile == profile)
                return &entry;
        }
        return nullptr;
    }

    void makeProfile(ProfileEntry &entry, const QString &storageFolder)
    {
        if (storageFolder.isEmpty()) {
            entry.profile = new QWebEngineProfile;
        } else {
            // The name only has to be unique: the folder decides where the profile keeps its data.
            const QString name =
                QString::fromLatin1(QCryptographicHash::hash(storageFolder.toUtf8(), QCryptographicHash::Sha1).toHex());
            // What a profile keeps, cookies among it, is the user's alone.
            tavorin::platform::makeOwnFolderPrivate(tavorin::platform::toPath(storageFolder));
            entry.profile = new QWebEngineProfile(name);
            entry.profile->setPersistentStoragePath(storageFolder);
            entry.profile->setCachePath(storageFolder + QStringLiteral("/cache"));
        }
        entry.network = new QNetworkAccessManager;
        entry.mirror = new CookieMirror;
        entry.network->setCookieJar(entry.mirror);

        QWebEngineProfile *profile = entry.profile;
        QWebEngineCookieStore *store = profile->cookieStore();
        QObject::connect(store, &QWebEngineCookieStore::cookieAdded, entry.network,
                         [this, profile](const QNetworkCookie &cookie) { onCookieAdded(profile, cookie); });
        QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, entry.network,
                         [this, profile](const QNetworkCookie &cookie) { onCookieRemoved(profile, cookie); });
        store->loadAllCookies();
    }

    void onCookieAdded(QWebEngineProfile *profile, const QNetworkCookie &cookie)
    {
        ProfileEntry *entry = find(profile);
        if (!entry)
            return;
        // The store reports an overwrite as the new cookie added and the old one removed, in either order: a cookie
        // stays in the mirror until it has been removed as often as added.
        ++entry->versions[cookieIdentity(cookie)];
        entry->mirror->deleteCookie(cookie);
        entry->mirror->insertCookie(cookie);
        const auto answered = std::stable_partition(
            entry->pending.begin(), entry->pending.end(),
            [&cookie](const PendingCookie &pending) { return !isSameCookie(pending.cookie, cookie); });
        const QList<PendingCookie> done(answered, entry->pending.end());
        entry->pending.erase(answered, entry->pending.end());
        for (const PendingCookie &pending : done)
            pending.done(true);
    }

    void onCookieRemoved(QWebEngineProfile *profile, const QNetworkCookie &cookie)
    {
        ProfileEntry *entry = find(profile);
        if (!entry)
            return;
        const QString identity = cookieIdentity(cookie);
        if (--entry->versions[identity] > 0)
            return;
        entry->versions.remove(identity);
        entry->mirror->deleteCookie(cookie);
    }

    QHash<QString, ProfileEntry> m_profiles;
    quint64 m_ownProfiles = 0;
};

} // namespace
} // namespace cxkit

extern "C" Q_DECL_EXPORT cxkit::CefEngine *cefEngine()
{
    // Kept until the process ends, as Chromium's own state is.
    static auto *engine = new cxkit::Engine;
    return engine;
}
