#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include "NavigationRules_p.h"
#include "SaveLocationRules_p.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/ControlId.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/frame/FilterRules_p.h>
#include <tavorin/filedialog/frame/KDialogMessageEvent.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/runtime/CloudPaths.h>
#include <tavorin/runtime/config/Product.h>
#include <tavorin/webview/CloudUser.h>

#include <QDir>
#include <QFileInfo>

using namespace tavorin::filedialog;

namespace {

/// Only the product of this version saves by the fused logic.
constexpr int kFusionVersionId = 1;
/// FDM_NAVIGATE's mode that re-opens the record that the cloud extension keeps.
constexpr int kReopenRecord = 1;

// The origin button: a text button of three state frames, its icon and text this far apart, in design pixels.
constexpr QSize kLastOriginSize(140, 34);
constexpr int kLastOriginFrames = 3;
constexpr int kLastOriginIconMargin = 11;
constexpr int kLastOriginIconGap = 11;

/// Cleared by the first save dialog of the process that returns a file.
bool g_noSaveYet = true;

QString absoluteFolder(const QString &folder)
{
    return folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

} // namespace

bool KFileDialogEx::noSaveYet()
{
    return g_noSaveYet;
}

QString KFileDialogEx::originFolder() const
{
    return absoluteFolder(m_options.initialDir);
}

bool KFileDialogEx::isFusionSaveLogicSupported() const
{
    return isFusionSaveLogicSwitchedOn() && m_options.fusedSaveLogic && zrt::product::versionID() == kFusionVersionId;
}

bool KFileDialogEx::isPdfSaveDialog() const
{
    return m_options.appName == QLatin1String("pdf") && !m_options.open && !m_options.folderPick
        && !m_options.hideNameBoxes;
}

bool KFileDialogEx::openFusionStartFolder()
{
    if (!isFusionSaveLogicSupported() || isTemplateTypeSelected())
        return false;
    const QString folder = fusionLastSaveFolder();
    if (folder.isEmpty()) {
        // Without a folder of its own the save goes to the cloud documents, where the user has them.
        if (userLogined())
            sendDialogMessage(m_frame, FDM_NAVIGATE, NavCloudDocuments, kReopenRecord);
        return true;
    }
    return QFileInfo(folder).isDir() && browseTo(folder);
}

void KFileDialogEx::initLastOriginButton()
{
    if (initFusionOriginButton())
        return;
    if (!isNewSaveLogicEnabled() || m_options.open || !userLogined())
        return;
    if (m_options.saveAs)
        createLastOriginButton(tr("Original file path"));
    else if (!g_noSaveYet)
        createLastOriginButton(tr("Last open path"));
}

bool KFileDialogEx::initFusionOriginButton()
{
    if (!isFusionSaveLogicSupported() || !(m_options.saveAs || isPdfSaveDialog()))
        return false;
    const QString origin = originFolder();
    if (const QString last = fusionLastSaveFolder(); !last.isEmpty()) {
        // The button leads elsewhere than where the dialog starts, or it is no use.
        if (isSamePath(last, origin) || !QFileInfo(last).isDir())
            return false;
    } else if (!userLogined()) {
        return false;
    }
    if (origin.isEmpty() || tavorin::checkIsCloudFile(origin))
        return false;
    createLastOriginButton(tr("Original file path"));
    return true;
}

void KFileDialogEx::createLastOriginButton(const QString &text)
{
    if (!m_frame || m_frame->control(LastOriginButton))
        return;
    auto *button = new KDrawButton;
    button->setScale(true, m_frame->scale());
    if (!button->createTextButton(text, QRect(QPoint(), kLastOriginSize), m_frame, LastOriginButton, kLastOriginFrames,
                                  fromColorRef(m_colors.window), fromColorRef(m_colors.activeButton),
                                  fromColorRef(m_colors.inactiveButton), m_frame->smallFont(),
                                  KDrawButton::NormalFontSize, fromColorRef(m_colors.text),
                                  fromColorRef(m_colors.windowText))) {
        delete button;
        return;
    }
    button->setTextColors(fromColorRef(m_colors.text), fromColorRef(m_colors.text), fromColorRef(m_colors.windowText),
                          fromColorRef(m_colors.text));
    // A state without an image of its own shows the normal one.
    button->setStateImages(dialogImagePath(QStringLiteral("btn_lastorigin_normal.png")), {},
                           dialogImagePath(QStringLiteral("btn_lastorigin_press_%1.png").arg(m_options.appName)), {},
                           kLastOriginIconMargin, kLastOriginIconGap);
    m_frame->registerControl(LastOriginButton, button);
    connect(button, &KDrawButton::command, this, [this](int id, int code) { onCommand(id, code); });
    button->show();
}

void KFileDialogEx::removeLastOriginButton()
{
    if (!m_frame || !m_frame->control(LastOriginButton))
        return;
    m_frame->removeControl(LastOriginButton);
    m_frame->relayout();
}

void KFileDialogEx::rememberChosenFolder(const QString &folder)
{
    if (m_closedByCloud || folder.isEmpty() || tavorin::checkIsCloudFile(folder))
        return;
    m_result.lastFolder = folder;
}

void KFileDialogEx::storeFusionLastSaveFolder(const QString &folder, const QStringList &results)
{
    if (folder.isEmpty())
        return;
    if (!m_options.saveAs && (m_options.open || m_options.folderPick || m_options.hideNameBoxes))
        return;
    if (!results.isEmpty() && FilterRules::isTemplatePath(m_options.appName, results.constFirst()))
        return;
    if (!isFusionSaveLogicSupported())
        return;
    // The cloud extension chose where the document went: the next save starts in the cloud again.
    if (m_closedByCloud) {
        setFusionLastSaveFolder(QString());
        return;
    }
    setFusionLastSaveFolder(folder);
    clearNseBrowserRecord();
}

void KFileDialogEx::finishSaveLocation(bool confirmed)
{
    // Only a confirmation leaves a folder; a path delivered by a cancel comes from no folder of the dialog's, and
    // the address of an online document, which the host opens, from none at all.
    const QStringList &paths = m_result.paths;
    const QFileInfo first(confirmed && !paths.isEmpty() ? paths.constFirst() : QString());
    const QString folder = first.isAbsolute() ? first.absolutePath() : QString();
    rememberChosenFolder(folder);
    storeFusionLastSaveFolder(folder, paths);
    if (!m_options.open && !paths.isEmpty()) {
        g_noSaveYet = false;
        markNewSaveLogicDateShown();
    }
}
