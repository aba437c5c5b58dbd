#pragma once

#include <tavorin/Export.h>

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUuid>

/// The messages between the PDF-export service and its worker. Each is one JSON object with the members "uuid",
/// "schema", "action" and "params", written compactly, and travels as one QDataStream string: a 32-bit big-endian
/// byte count and the text in big-endian UTF-16, of at most 1 MiB.
namespace tavorin::pdfexport {

enum class Schema { Request = 0, Response = 1, Unknown = -1 };
enum class Action { GetPage = 0, Export = 1, Cancel = 2, Quit = 3, Unknown = -1 };

/// The parameters that the service sends and the worker answers with.
namespace param {
inline constexpr char kFilePath[] = "filepath";
inline constexpr char kFileName[] = "filename";
inline constexpr char kOutputPath[] = "outputpath";
inline constexpr char kDestName[] = "destname";
inline constexpr char kResult[] = "result";
inline constexpr char kProgress[] = "progress";
} // namespace param

struct IpcMessage
{
    QUuid uuid;
    Schema schema = Schema::Unknown;
    Action action = Action::Unknown;
    /// The parameters as items of a command line: a blank, "/", the key, "=" and the value in double quotes.
    QString params;
    QJsonObject json;
};

/// The parameters of a command-line text, as CommandLineToArgvW splits it. An item counts if it begins with "/" or
/// "-"; its key is the text up to the first "=" (or ":" when there is none) in lower case, its value the rest without
/// the double quotes at its ends.
class TAVORIN_AUTOTEST_EXPORT CommandLineParams
{
public:
    explicit CommandLineParams(QStringView text);

    /// The value of the key in any letter case; empty when it is missing.
    [[nodiscard]] QString get(const QString &key) const;

    [[nodiscard]] QJsonObject toJson() const;

private:
    QMap<QString, QString> m_values;
};

/// Each member as a blank, "/", the key, "=" and the value in double quotes; a member that is no string has an empty
/// value. The text cannot carry a value that holds a double quote.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString paramsText(const QJsonObject &params);

[[nodiscard]] TAVORIN_AUTOTEST_EXPORT IpcMessage buildIpcMessage(const QUuid &uuid, Schema schema, Action action,
                                                                 const QString &params);

/// For values that a command-line text cannot carry, such as file names with quotes: the parameters go out as they
/// are given.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT IpcMessage buildIpcMessage(const QUuid &uuid, Schema schema, Action action,
                                                                 const QJsonObject &params);

/// The message in `text`, if it is a JSON object with the four members and its "params" is an object. Unknown
/// schema and action names read as Unknown.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT IpcMessage parseIpcMessage(const QString &text, bool *accepted);

[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString ipcMessageText(const IpcMessage &message);

} // namespace tavorin::pdfexport
