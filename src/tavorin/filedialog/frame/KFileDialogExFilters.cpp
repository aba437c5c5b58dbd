#include <tavorin/filedialog/frame/KFileDialogEx_p.h>

#include <tavorin/filedialog/controls/ControlId.h>

#include <tavorin/filedialog/cloud/KCloudCtrl.h>
#include <tavorin/filedialog/cloud/KNseView.h>
#include <tavorin/filedialog/controls/KFileExtendCombo.h>
#include <tavorin/filedialog/controls/KTooltipCtrl.h>
#include <tavorin/filedialog/folder/KFolderView.h>
#include <tavorin/filedialog/frame/FilterRules_p.h>
#include <tavorin/filedialog/frame/KFileDialogFrame_p.h>
#include <tavorin/liteui/KLiteStyle.h>
#include <tavorin/runtime/config/Product.h>

#include <QAbstractItemView>
#include <QEvent>

#include <algorithm>

using namespace tavorin::filedialog;

namespace {

/// The product switch that makes a save dialog warn when a type loses a document's extension data.
const QString kCheckExtData = QStringLiteral("CheckExtData");

} // namespace

QString KFileDialogEx::typeFilters() const
{
    if (!m_options.filter.isEmpty())
        return m_options.filter;
    return FilterRules::combinePairs(m_options.filterPairs, m_options.open ? QString() : m_options.securityFilterPairs);
}

int KFileDialogEx::chosenFilterIndex() const
{
    const int count = FilterRules::pairCount(typeFilters());
    if (m_cloudSaveMode)
        return onlineSecurityFormatIndex() + 1;
    const KFileExtendCombo *box = m_frame ? m_frame->typeBox() : nullptr;
    if (box && box->currentIndex() >= 0)
        return box->currentIndex() + 1;
    return FilterRules::pairPosition(m_requestedFilterIndex, count) + 1;
}

QString KFileDialogEx::chosenPattern() const
{
    return FilterRules::parsePairs(typeFilters()).value(chosenFilterIndex() - 1).pattern;
}

QString KFileDialogEx::chosenTypeText() const
{
    // Hosts write the masks into most descriptions, but not into all: the pattern counts too, so that the type that
    // keeps the data is not warned of.
    const FilterRules::FilterPair pair = FilterRules::parsePairs(typeFilters()).value(chosenFilterIndex() - 1);
    return pair.description + QLatin1Char('|') + pair.pattern;
}

void KFileDialogEx::setupTypeBox()
{
    connectCommandSources();
    m_requestedFilterIndex = m_options.filterIndex;
    m_cloudSaveMode = false;
    m_cloudSaveTypeIndex = 0;
    // Also for the search page: which results can be opened.
    m_extensionMap = FilterRules::extensionMap(typeFilters());
    if (KFileExtendCombo *box = m_frame ? m_frame->typeBox() : nullptr) {
        box->clearItems();
        for (const FilterRules::FilterPair &pair : FilterRules::parsePairs(typeFilters()))
            box->addItem(pair.description, pair.pattern);
        selectInitialFileType();
    }
    m_nameFilterIndex = chosenFilterIndex();
    applyTypeToView();
    updateCompatibilityCheck();
}

void KFileDialogEx::onFileTypeChanged(bool reselect)
{
    if (reselect)
        selectInitialFileType();
    if (KFileExtendCombo *box = m_frame ? m_frame->typeBox() : nullptr)
        box->update();
    applyTypeToView();
    updateCompatibilityCheck();
    // Only another type changes the name: the type that the host asked for keeps the name that it gave.
    if (const int chosen = chosenFilterIndex(); chosen != m_nameFilterIndex) {
        m_nameFilterIndex = chosen;
        adjustNameToFilter(true);
    }
    followTemplateFolder();
    updateExtDataTip();
}

void KFileDialogEx::selectInitialFileType()
{
    KFileExtendCombo *box = m_frame ? m_frame->typeBox() : nullptr;
    if (!box)
        return;
    if (m_cloudSaveMode)
        box->setCurrentIndex(0);
    else
        box->setCurrentIndex(FilterRules::pairPosition(m_requestedFilterIndex, box->count()));
}

void KFileDialogEx::applyTypeToView()
{
    const QStringList masks = FilterRules::folderMasks(chosenPattern());
    if (KFolderView *view = m_frame ? m_frame->folderView() : nullptr)
        view->setNameFilters(masks);
    if (m_cloudView)
        m_cloudView->setNameFilters(masks);
}

void KFileDialogEx::adjustNameToFilter(bool stripExtension)
{
    if (m_options.open || !m_frame)
        return;
    QString name = m_frame->fileNameText();
    QString filters = typeFilters();
    int index = chosenFilterIndex();
    // A host's content with a type list of its own offers the security types alone.
    if (m_cloudPage && m_cloudPage->contentFlag()) {
        filters = m_options.securityFilterPairs;
        index = std::max(index - m_firstSecurityFilterIndex, 0) + 1;
    }
    const bool changed = stripExtension ? FilterRules::applyOtherFilterToName(name, index, filters)
                                        : FilterRules::applyFilterToName(name, index, filters);
    if (changed)
        m_frame->setFileNameText(name);
}

int KFileDialogEx::onlineSecurityFormatIndex() const
{
    return FilterRules::pairStartingWith(typeFilters(), tr("QPX Online Security Document Format"));
}

void KFileDialogEx::setCloudSaveMode(bool on)
{
    KFileExtendCombo *box = m_frame ? m_frame->typeBox() : nullptr;
    if (m_options.open || !box || on == m_cloudSaveMode)
        return;
    const QList<FilterRules::FilterPair> pairs = FilterRules::parsePairs(typeFilters());
    const int security = onlineSecurityFormatIndex();
    if (on && security < 0)
        return;
    // Also the first type: leaving the mode gives back the type chosen before it, whichever that was.
    if (on && box->currentIndex() >= 0)
        m_cloudSaveTypeIndex = box->currentIndex();
    box->clearItems();
    if (on) {
        box->addItem(pairs.at(security).description, pairs.at(security).pattern);
    } else {
        // Leaving the mode offers the host's own types; the security ones stay with the place that imposed them. The
        // host's types lead the list that the box's indexes count in, so each keeps its index. A host without types of
        // its own keeps the whole list rather than a box with nothing to choose.
        const int own = FilterRules::parsePairs(m_options.filterPairs).size();
        const int shown = own > 0 ? std::min(own, pairs.size()) : pairs.size();
        for (int i = 0; i < shown; ++i)
            box->addItem(pairs.at(i).description, pairs.at(i).pattern);
    }
    m_cloudSaveMode = on;
    // A type that the box no longer offers gives way to the first.
    box->setCurrentIndex(on || m_cloudSaveTypeIndex >= box->count() ? 0 : m_cloudSaveTypeIndex);
    applyTypeToView();
    box->update();
}

void KFileDialogEx::updateCompatibilityCheck()
{
    if (QWidget *check = m_frame ? m_frame->control(CompatibilityCheck) : nullptr)
        check->setVisible(FilterRules::offersCompatibilityCheck(chosenPattern()));
}

void KFileDialogEx::updateExtDataTip()
{
    KFileExtendCombo *box = m_frame ? m_frame->typeBox() : nullptr;
    if (m_options.open || m_options.extObjects <= 0 || !box)
        return;
    const QString suffix = FilterRules::ooxmlSuffix(m_options.appName);
    const bool keepsData = FilterRules::findOoxmlEntry(typeFilters().split(QLatin1Char('|')), m_options.appName) < 0
        || !zrt::product::isSupported(kCheckExtData) || FilterRules::isExtDataType(chosenTypeText(), m_options.appName);
    if (keepsData) {
        if (m_fileTypeTip)
            m_fileTypeTip->destroy();
        return;
    }
    if (!m_fileTypeTip)
        m_fileTypeTip = new KTooltipCtrl(this);
    if (m_fileTypeTip->window()) {
        m_fileTypeTip->window()->show();
        m_fileTypeTip->reposition();
        return;
    }
    QString text = tr("There is an extension of the data in the document");
    if (text.contains(QLatin1String("%1")))
        text = text.arg(suffix);
    m_fileTypeTip->create(box, text, true, KLiteStyle::dpiScaled(1.0), KTooltipCtrl::Recommendation, suffix);
}

bool KFileDialogEx::isTemplateTypeSelected() const
{
    // The description alone: a pattern that lists a template mask among others is no template type.
    const KFileExtendCombo *box = m_frame ? m_frame->typeBox() : nullptr;
    return box && FilterRules::isTemplateType(m_options.appName, box->currentText());
}

void KFileDialogEx::followTemplateFolder()
{
    KFolderView *view = m_frame ? m_frame->folderView() : nullptr;
    if (m_options.open || !view || m_options.templateFolder.isEmpty())
        return;
    const Location shown = view->location();
    if (isTemplateTypeSelected()) {
        if (shown.isFolder() && shown.path == m_options.templateFolder)
            return;
        if (view->browseTo(Location::folder(m_options.templateFolder)) && shown.isFolder())
            m_folderBeforeTemplates = shown.path;
    } else if (!m_folderBeforeTemplates.isEmpty()) {
        view->browseTo(Location::folder(m_folderBeforeTemplates));
        m_folderBeforeTemplates.clear();
    }
}
