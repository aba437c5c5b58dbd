#pragma once

#include <QMetaObject>
#include <QString>
#include <QVector>

#include <optional>

namespace tavorin {

struct RccFile
{
    QString path;
    /// Where its content appears in Qt's resource tree: "/mui/<language>", or empty for the top.
    QString root;
};

/// The places of a compiled resource file, the most wanted first: in each of the user's languages that has a subfolder
/// of `folder`, then in `folder` itself. An empty `folder` means the language packs. The files need not exist.
[[nodiscard]] QVector<RccFile> rccFilesOf(const QString &rccName, const QString &folder);

/// A file whose bytes, lent by the cache file manager, are registered with QResource. The registration outlives this
/// object: it ends with withdraw(), or else with the manager.
class RccRegistration
{
public:
    /// Nothing when the file is missing or damaged, or there is no manager.
    [[nodiscard]] static std::optional<RccRegistration> make(const RccFile &file);

    [[nodiscard]] const QString &path() const { return m_file.path; }
    void withdraw() const;

private:
    RccFile m_file;
    const uchar *m_data = nullptr;
    QMetaObject::Connection m_endWithManager;
};

} // namespace tavorin
