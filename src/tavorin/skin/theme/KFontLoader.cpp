/*
 * Builds the application font of a skin from the base font, a point size and a font file.
 * setupXml() only gathers values, and loadFont() then applies them and registers the file with
 * QFontDatabase. m_fontId holds one registration, until reset() or a later successful load
 * replaces it.
 */
#include "KFontLoader_p.h"

#include <tavorin/platform/Paths.h>

#include <QDir>
#include <QFontDatabase>

using namespace tavorin;

// An empty path or a size of zero or less leaves the earlier value alone, so of several sections
// the last one that gives a value wins.
void KFontLoader::setupXml(const ThemeElement &fontSection)
{
    if (const QString path = fontSection.text("custompath"); !path.isEmpty())
        m_customPath = platform::withForwardSlashes(path);
    if (const QString path = fontSection.text("path"); !path.isEmpty())
        m_path = platform::withForwardSlashes(path);
    if (const int size = fontSection.integer("pointSize"); size > 0)
        m_pointSize = size;
}

void KFontLoader::reset()
{
    replaceRegistration(kNoFont);
    m_customPath.clear();
    m_path.clear();
    m_pointSize = 0;
    m_font = m_baseFont;
}

void KFontLoader::loadFont()
{
    m_font = m_baseFont;
    if (m_pointSize > 0)
        m_font.setPointSize(m_pointSize);

    const int fontId = registerFile();
    if (fontId == kNoFont)
        return;
    if (const QStringList families = QFontDatabase::applicationFontFamilies(fontId); !families.isEmpty())
        m_font.setFamily(families.first());
    replaceRegistration(fontId);
}

int KFontLoader::registerFile() const
{
    // An empty custom path resolves to the skin folder itself, which isFile() turns away, so the
    // search goes on to m_path.
    const QString customFile = m_skinPath.isEmpty() ? QString() : QDir(m_skinPath).absoluteFilePath(m_customPath);
    for (const QString &file : {customFile, m_path}) {
        if (const int fontId = QFileInfo(file).isFile() ? QFontDatabase::addApplicationFont(file) : kNoFont;
            fontId != kNoFont)
            return fontId;
    }
    return kNoFont;
}

void KFontLoader::replaceRegistration(int fontId)
{
    if (m_fontId != kNoFont)
        QFontDatabase::removeApplicationFont(m_fontId);
    m_fontId = fontId;
}

#include "moc_KFontLoader_p.cpp"
