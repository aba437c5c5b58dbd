#pragma once

#include <tavorin/skin/theme/ThemeElement_p.h>

#include <QObject>
#include <QPair>
#include <QVector>

/// Collects the folders that the "icon" sections of a skin and of its base skins name.
class TAVORIN_AUTOTEST_EXPORT KIconSearchPathParser : public QObject
{
    Q_OBJECT

public:
    /// Folders, each with the type of its icons, such as "svg".
    using SearchPaths = QVector<QPair<QString, QString>>;

    using QObject::QObject;

    /// The folder of the skin that is being switched to. Set it before the theme files are read.
    void setSkinPath(const QString &folder) { m_skinPath = folder; }

    /// Reads the "icon" children of a "resource" element.
    void setupXml(const tavorin::ThemeElement &resource);
    void reset() { m_searchPaths.clear(); }

    /// In the order of the files, without repeats.
    [[nodiscard]] const SearchPaths &searchPaths() const { return m_searchPaths; }

private:
    [[nodiscard]] QStringList foldersOf(const tavorin::ThemeElement &path) const;

    QString m_skinPath;
    SearchPaths m_searchPaths;
};
