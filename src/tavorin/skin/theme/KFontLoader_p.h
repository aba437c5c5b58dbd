#pragma once

#include <tavorin/skin/theme/ThemeElement_p.h>

#include <QFont>
#include <QObject>

/// The application font of a skin: the base font, in the family of the font file that its "font" section names.
/// A switch calls reset() and setSkinPath(), reads the theme files, and then calls loadFont().
class TAVORIN_AUTOTEST_EXPORT KFontLoader : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void setBaseFont(const QFont &font) { m_baseFont = font; }
    void setSkinPath(const QString &folder) { m_skinPath = folder; }
    void setupXml(const tavorin::ThemeElement &fontSection);

    /// Forgets the last skin's font, and takes its file out of the font database.
    void reset();
    void loadFont();

    [[nodiscard]] QFont font() const { return m_font; }

private:
    static constexpr int kNoFont = -1;

    [[nodiscard]] int registerFile() const;
    void replaceRegistration(int fontId);

    QString m_skinPath;
    QString m_customPath;
    QString m_path;
    int m_pointSize = 0;

    int m_fontId = kNoFont;
    QFont m_baseFont;
    QFont m_font;
};
