#pragma once

#include <tavorin/Export.h>

#include <QObject>

#include <functional>
#include <string>

/// The log of the process. Any thread may write to it, and a failure is never reported to the writer.
///
/// A record has a level, a tag that names its writer and a message. Records collect in memory and reach the disk when
/// the application quits; docs/deployment.md lists the switches and the files. The first record fixes the name of the
/// log and ties it to the application object, so make that object first.
class TAVORIN_EXPORT KxLoggerLite : public QObject
{
    Q_OBJECT

public:
    /// Decides whether a record is written. It runs on the writer's thread, outside any lock.
    using Constraint =
        std::function<bool(const std::wstring &level, const std::wstring &tag, const std::wstring &message)>;

    KxLoggerLite();
    ~KxLoggerLite() override;

    /// The names of the levels. "Fixed", "Error" and "Fatal" records have a place of their own, where no amount of
    /// other records overwrites them. Any other text is a valid level too.
    ///@{
    [[nodiscard]] static std::wstring Info();
    [[nodiscard]] static std::wstring Warning();
    [[nodiscard]] static std::wstring Fixed();
    [[nodiscard]] static std::wstring Error();
    [[nodiscard]] static std::wstring Fatal();
    ///@}

    /// writeMsg() with the level of the function's name.
    ///@{
    static void writeInfo(const std::wstring &tag, const std::wstring &message);
    static void writeWarning(const std::wstring &tag, const std::wstring &message);
    static void writeError(const std::wstring &tag, const std::wstring &message);
    static void writeFatal(const std::wstring &tag, const std::wstring &message);
    ///@}

    /// Writes a record unless the constraint refuses it. An empty message is dropped, and one of more than 1000
    /// characters is cut.
    static void writeMsg(const std::wstring &level, const std::wstring &tag, const std::wstring &message);

    /// Replaces the constraint; an empty function lets everything through.
    ///
    /// The first record of the process installs the default constraint over whatever was set before it. The default
    /// obeys the user's and the product's switches, and drops "Info" records unless they were asked for.
    static void setConstraint(Constraint constraint);

public Q_SLOTS:
    /// Saves the log, waiting at most two seconds for the daily file. Later records reach no file.
    /// Runs by itself when the application quits.
    static void onAboutToQuit();
};

/// KxLoggerLite::writeMsg() for modules that look it up by name. A null pointer counts as an empty text.
extern "C" TAVORIN_EXPORT void _tav_log_msg(const wchar_t *level, const wchar_t *tag, const wchar_t *message);
