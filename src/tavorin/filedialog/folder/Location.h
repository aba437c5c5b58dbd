#pragma once

#include <QMetaType>
#include <QString>

namespace tavorin::filedialog {

/// A place that the file dialog shows: a folder of the file system, or a virtual place without a path of its own.
struct Location
{
    /// The kinds of place.
    enum class Kind {
        Folder, ///< `path` is an absolute folder, "/"-separated, without a trailing "/" except the root "/"
        Computer, ///< the list of "/", the home folder and the mounted volumes; nothing can be saved in it
        Recent, ///< the recent documents
        Search, ///< the results of a search
        Cloud, ///< a place of the cloud service; `path` is its own and may hold "\"
    };

    Kind kind = Kind::Folder; ///< The kind.
    QString path; ///< The path, for a folder or a cloud place.

    /// A folder or the computer.
    ///@{
    [[nodiscard]] static Location folder(const QString &path) { return {Kind::Folder, path}; }
    [[nodiscard]] static Location computer() { return {Kind::Computer, {}}; }
    ///@}
    /// Whether it is a folder of the file system.
    [[nodiscard]] bool isFolder() const { return kind == Kind::Folder; }

    /// Paths compare case-sensitively, as the file system does.
    friend bool operator==(const Location &a, const Location &b) { return a.kind == b.kind && a.path == b.path; }
    friend bool operator!=(const Location &a, const Location &b) { return !(a == b); }
};

} // namespace tavorin::filedialog

Q_DECLARE_METATYPE(tavorin::filedialog::Location)
