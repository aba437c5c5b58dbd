#pragma once

#include <QMetaType>
#include <QString>

/// Why a transfer failed.
struct KDownloadErrorInfo
{
    /// The numbers reach web pages and usage reports, so they never change.
    enum Code {
        Unspecified = -1,
        BadRequest = -2, ///< The address is not http or https, or a header is malformed.
        CannotSave = -3, ///< The file or its folder cannot be written.
        NetworkFailure = -4,
        TimedOut = -5,
        TlsFailure = -6,
        HttpFailure = -7, ///< The server answered, but not with success.
        CannotReadUpload = -8,
        TooLarge = -9, ///< The answer is more than is kept in memory.
    };

    /// A Code.
    int code = Unspecified;
    /// The status of the server's last answer, such as 404; 0 without one.
    int httpStatus = 0;
    /// A text for the log, in English.
    QString message;
    /// The address or file concerned. An address lacks its user and query, which may hold secrets.
    QString detail;
};

Q_DECLARE_METATYPE(KDownloadErrorInfo)
