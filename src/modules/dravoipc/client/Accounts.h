#pragma once

#include <cloud_client_types.h>

#include <QString>

#include <optional>

class QUrl;

/// The accounts that this client accepts, from a file of the deployment: an INI file with a group for each user name,
/// holding "Salt" and "Key" in hex, the key being PBKDF2 with HMAC-SHA256 over the password and the salt with
/// kKeyIterations rounds; "Id", "Name" and "Email" are optional. No file, no account.
class Accounts
{
public:
    static constexpr int kKeyIterations = 20000;

    explicit Accounts(QString file);

    /// The account of that user name with a new session key, if the password is its own. Takes a moment.
    [[nodiscard]] std::optional<dravocloud::Account> logIn(const QString &userName, const QString &password) const;

private:
    QString m_file;
};

/// Whether an address may carry the session: https, and a host that is `domain` itself or lies below it. An empty
/// domain admits nothing.
[[nodiscard]] bool isWithinDomain(const QUrl &url, const QString &domain);

/// Whether an address is one for a web browser: http or https, with a host.
[[nodiscard]] bool isWebAddress(const QUrl &url);

/// `url` with the session key as its query item "qpxsid" when it is within the domain, else `url` unchanged.
[[nodiscard]] QUrl withSession(const QUrl &url, const QString &domain, const QString &sessionKey);
