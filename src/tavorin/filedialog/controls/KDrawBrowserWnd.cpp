#include "KDrawBrowserWnd.h"

#include <tavorin/filedialog/controls/ColorRef.h>
#include <tavorin/filedialog/controls/DrawControl.h>
#include <tavorin/filedialog/controls/DrawControl_p.h>
#include <tavorin/filedialog/controls/KDrawButton.h>
#include <tavorin/filedialog/frame/KFileDlgBorderWnd_p.h>
#include <tavorin/liteui/WindowDrag_p.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

using tavorin::filedialog::dialogImagePath;
using tavorin::filedialog::fromColorRef;

namespace {

constexpr char kContext[] = "KDrawBrowserWnd";
constexpr QSize kDesignSize(330, 440);

// Design pixels of the layout, scaled where they are used.
constexpr int kSideMargin = 15;
constexpr int kTreeTopBelowTitle = 44;
constexpr int kTreeBottomAboveButtons = 42;
constexpr int kButtonsAboveBottom = 30;
constexpr int kButtonGap = 6;
constexpr int kCloseRightMargin = 10;
constexpr QRect kTitleRect(10, 10, 190, 190);
constexpr QRect kCloseRect(0, 0, 24, 36);
constexpr int kTreeIconSize = 16;

// Pointer zones of the frameless window: resizing from a corner, then from an edge.
constexpr int kCornerZone = 5;
constexpr int kEdgeZone = 6;

// How long the first placement holds before the user may move the picker and the shadow shows.
constexpr int kPlacementDelayMs = 10;

constexpr QRgb kBackground = fromColorRef(0xF3F3F3);
constexpr QRgb kButtonBackground = fromColorRef(0xF2F2F2);
constexpr QRgb kTitleColor = fromColorRef(0xDD8744);
constexpr QRgb kTreeFrameColor = fromColorRef(0xE3E3E3);

constexpr int kOkFrames = 4;
constexpr int kCancelFrames = 3;
constexpr int kNewFolderFrames = 4;
constexpr int kCloseFrames = 3;

QString title()
{
    return QCoreApplication::translate("KFileDialogEx", "Browse for folder");
}

QWidget *shownButton(KDrawButton *drawn, QPushButton *source)
{
    return drawn && drawn->isCreated() ? static_cast<QWidget *>(drawn) : source;
}

/// Names the folder just made. A name that cannot be taken keeps the editor open, with a beep, rather than the model's
/// own message, which would show the name as markup; an empty or unchanged name keeps the folder as it was.
class FolderNameDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// Whether the folder now has the editor's name, or keeps its own for an empty one.
    static bool commitName(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index)
    {
        const auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line || !index.isValid())
            return false;
        const QString name = line->text();
        if (name.isEmpty() || name == index.data().toString())
            return true;
        const auto *files = static_cast<QFileSystemModel *>(model);
        const QDir parent(files->filePath(index.parent()));
        if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String("..")
            || parent.exists(name))
            return false;
        return model->setData(index, name);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *view = qobject_cast<QAbstractItemView *>(parent());
        // Nothing to say once the picker has closed.
        if (commitName(editor, model, index) || !view || !view->isVisible())
            return;
        QApplication::beep();
        // The view closes the editor after this: name the folder again.
        QTimer::singleShot(0, view, [view, folder = QPersistentModelIndex(index)] {
            if (folder.isValid())
                view->edit(folder);
        });
    }
};

} // namespace

KDrawBrowserWnd::KDrawBrowserWnd()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_border(std::make_unique<KFileDlgBorderWnd>())
    , m_drag(std::make_unique<tavorin::liteui::WindowDrag>(this))
{
    setMouseTracking(true);
}

KDrawBrowserWnd::~KDrawBrowserWnd()
{
    m_border->destroy();
}

int KDrawBrowserWnd::scaled(double length) const
{
    return tavorin::filedialog::scaledLength(length, m_scale);
}

QString KDrawBrowserWnd::browseForFolder(QWidget *owner, const QString &appName, bool smallFont, double scale)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    m_size = QSize(qMin(tavorin::filedialog::scaledLength(kDesignSize.width(), scale), screen.width()),
                   qMin(tavorin::filedialog::scaledLength(kDesignSize.height(), scale), screen.height()));
    m_scale = scale;
    m_smallFont = smallFont;
    m_appName = appName;
    setWindowTitle(title());
    if (smallFont) {
        m_titleFont =
            tavorin::filedialog::controlFont(kContext, "Default Font", tavorin::filedialog::FontPoints::Small, scale);
    } else {
        m_titleFont = tavorin::filedialog::controlFont(kContext, "Microsoft Yahei",
                                                       tavorin::filedialog::FontPoints::Large, scale);
        m_titleFont.setWeight(QFont::Bold);
    }
    setParent(owner, windowFlags());
    buildChildren();
    skin();

    // Centred on the owner at the design size; from then on the user places it.
    const QRect around = owner ? owner->window()->frameGeometry() : QGuiApplication::primaryScreen()->geometry();
    resize(m_size);
    // On the screen as a whole, though the owner may reach past its edges.
    const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
    QRect placed(around.center() - QPoint(m_size.width() / 2, m_size.height() / 2), m_size);
    placed.moveRight(qMin(placed.right(), screenArea.right()));
    placed.moveBottom(qMin(placed.bottom(), screenArea.bottom()));
    placed.moveLeft(qMax(placed.left(), screenArea.left()));
    placed.moveTop(qMax(placed.top(), screenArea.top()));
    move(placed.topLeft());
    m_chosen.clear();
    exec();
    return m_chosen;
}

void KDrawBrowserWnd::buildChildren()
{
    m_treeHost = new QWidget(this);
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    // Only the folder just made is named in place; nothing else can be edited or dropped on.
    m_model->setReadOnly(false);
    // The picker's own changes are the model's at once. A watched folder is read again on every change, and a reading
    // that started before a rename would take the renamed folder, and the selection on it, away for a moment.
    m_model->setOption(QFileSystemModel::DontWatchForChanges);
    m_model->setRootPath(QDir::rootPath());
    m_tree = new QTreeView(m_treeHost);
    tavorin::filedialog::bindControl(m_tree, m_treeHost, TreeId);
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIconSize(QSize(scaled(kTreeIconSize), scaled(kTreeIconSize)));
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setItemDelegate(new FolderNameDelegate(m_tree));
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onSelectionChanged(current); });
    // A rename keeps the row, but may turn a good folder into a bad one, or back.
    connect(m_model, &QFileSystemModel::fileRenamed, this, [this] { onSelectionChanged(m_tree->currentIndex()); });

    const auto source = [this](const QString &text, int id) {
        auto *button = new QPushButton(text, this);
        tavorin::filedialog::bindControl(button, this, id);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { onCommand(id); });
        return button;
    };
    m_newFolderSource = source(tr("Make New Folder"), NewFolderId);
    m_okSource = source(tr("OK"), OkId);
    m_cancelSource = source(tr("Cancel"), CancelId);

    const QString start = m_startFolder.isEmpty() ? QDir::homePath() : m_startFolder;
    const QModelIndex startIndex = m_model->index(start);
    m_tree->setCurrentIndex(startIndex);
    m_tree->expand(startIndex);
    onSelectionChanged(startIndex);
    m_startPath = m_model->filePath(startIndex);
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &KDrawBrowserWnd::onDirectoryLoaded);
    // The tree fills in as the folders are read, and the rows of the start folder's parents and their sorting push it
    // out of view: it is brought back after each change, until the user scrolls or picks another folder.
    connect(m_tree->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_followStart = false; });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &KDrawBrowserWnd::followStart);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &KDrawBrowserWnd::followStart);
}

void KDrawBrowserWnd::skin()
{
    const auto adopt = [this](QPushButton *source, const QString &image, int frames, int textColor) {
        auto *drawn = new KDrawButton;
        drawn->setScale(true, m_scale);
        if (!drawn->createBrowseButton(source, dialogImagePath(image), true, frames, kButtonBackground, {}, m_smallFont,
                                       textColor)) {
            delete drawn;
            return static_cast<KDrawButton *>(nullptr);
        }
        drawn->setEnabled(source->isEnabled());
        drawn->show();
        return drawn;
    };
    // An application without an OK image of its own takes the one in the default colour, as its dialog does.
    m_okButton = adopt(m_okSource, QStringLiteral("bsvokbtn_%1.png").arg(m_appName), kOkFrames, KDrawButton::WhiteText);
    if (!m_okButton)
        m_okButton = adopt(m_okSource, QStringLiteral("bsvokbtn.png"), kOkFrames, KDrawButton::WhiteText);
    m_cancelButton = adopt(m_cancelSource, QStringLiteral("bsvcancelbtn.png"), kCancelFrames, KDrawButton::BlackText);
    m_newFolderButton =
        adopt(m_newFolderSource, QStringLiteral("bsvnewfolderbtn.png"), kNewFolderFrames, KDrawButton::BlackText);
    fitPlainButtons();

    m_closeButton = new KDrawButton;
    m_closeButton->setScale(true, m_scale);
    if (m_closeButton->createImageButton({}, kCloseRect, this, CloseId, dialogImagePath(QStringLiteral("closebtn.png")),
                                         true, kCloseFrames, kButtonBackground)) {
        m_closeButton->setToolTip(tr("Close"));
        connect(m_closeButton, &KDrawButton::command, this, [this](int id, int) { onCommand(id); });
        m_closeButton->show();
    } else {
        delete m_closeButton;
        m_closeButton = nullptr;
    }

    // Tab goes as the eye does: from the tree along the buttons to the close cross.
    QWidget *previous = m_tree;
    for (QWidget *next : {shownButton(m_newFolderButton, m_newFolderSource), shownButton(m_okButton, m_okSource),
                          shownButton(m_cancelButton, m_cancelSource), static_cast<QWidget *>(m_closeButton)}) {
        if (next) {
            setTabOrder(previous, next);
            previous = next;
        }
    }

    m_border->create(this);
    setMinimumSize(m_size);
    layoutChildren();
}

void KDrawBrowserWnd::fitPlainButtons()
{
    // A button whose image is missing stays the picker's own. It keeps a size of its own, which it would otherwise
    // take only once shown, after the row has been laid out by the size that it had before.
    QWidget *ok = shownButton(m_okButton, m_okSource);
    QWidget *cancel = shownButton(m_cancelButton, m_cancelSource);
    QWidget *newFolder = shownButton(m_newFolderButton, m_newFolderSource);
    for (QWidget *plain : {newFolder, ok, cancel})
        if (qobject_cast<QPushButton *>(plain))
            plain->resize(plain->sizeHint());
    // OK and Cancel are a pair of one size, that of the drawn one where there is one.
    if (!m_okButton || !m_cancelButton) {
        QSize pair = m_okButton ? ok->size() : m_cancelButton ? cancel->size() : ok->size().expandedTo(cancel->size());
        pair = pair.expandedTo(QSize(0, newFolder->height()));
        ok->resize(pair);
        cancel->resize(pair);
    }
    // The row does not overlap: the picker is at least as wide as its buttons side by side, as far as the screen.
    const int row = 2 * scaled(kSideMargin) + newFolder->width() + 2 * scaled(kButtonGap) + 2 * ok->width();
    m_size.setWidth(qMax(m_size.width(), qMin(row, QGuiApplication::primaryScreen()->size().width())));
}

void KDrawBrowserWnd::layoutChildren()
{
    if (!m_treeHost)
        return;
    const QRect client = rect();
    const int titleHeight = QFontMetrics(m_titleFont).height();
    QWidget *ok = shownButton(m_okButton, m_okSource);
    QWidget *cancel = shownButton(m_cancelButton, m_cancelSource);
    QWidget *newFolder = shownButton(m_newFolderButton, m_newFolderSource);
    const QSize button = ok->size();

    const int treeTop = titleHeight + scaled(kTreeTopBelowTitle);
    const int treeBottom = client.height() - button.height() - scaled(kTreeBottomAboveButtons);
    m_treeHost->setGeometry(scaled(kSideMargin), treeTop, client.width() - 2 * scaled(kSideMargin),
                            qMax(0, treeBottom - treeTop));
    m_tree->setGeometry(m_treeHost->rect());

    const int row = client.height() - button.height() - scaled(kButtonsAboveBottom);
    newFolder->move(scaled(kSideMargin), row);
    cancel->move(client.width() - scaled(kSideMargin) - button.width(), row);
    ok->move(client.width() - scaled(kSideMargin) - 2 * button.width() - scaled(kButtonGap), row);
    if (m_closeButton)
        m_closeButton->move(client.width() - scaled(kCloseRightMargin) - m_closeButton->width(), 0);
    update();
}

void KDrawBrowserWnd::onCommand(int id)
{
    switch (id) {
    case CloseId:
    case CancelId:
        reject();
        break;
    case NewFolderId:
        makeNewFolder();
        break;
    case OkId:
        // OK while a new folder is being named takes the name first. Now, not as Enter would: the view commits an
        // Enter later, and the OK button takes no focus from the editor, whose loss would commit it at once.
        if (QWidget *editor = folderNameEditor();
            editor && !FolderNameDelegate::commitName(editor, m_model, m_tree->currentIndex())) {
            QApplication::beep();
            break;
        }
        if (!m_okSource->isEnabled())
            break;
        m_chosen = m_model->filePath(m_tree->currentIndex());
        accept();
        break;
    default:
        break;
    }
}

void KDrawBrowserWnd::onSelectionChanged(const QModelIndex &current)
{
    const QString path = m_model->filePath(current);
    const QFileInfo info(path);
    // A link to a folder is not a folder of its own, and one that cannot be read is no better.
    const bool usable = !path.isEmpty() && info.isDir() && !info.isSymLink();
    m_okSource->setEnabled(usable);
    if (m_okButton)
        m_okButton->setEnabled(usable);
}

void KDrawBrowserWnd::onDirectoryLoaded(const QString &path)
{
    const QString loaded = QDir::cleanPath(path);
    m_loadedFolders.insert(loaded);
    followStart();
    if (loaded == m_newFolderParent) {
        m_newFolderParent.clear();
        makeFolderIn(loaded);
    }
}

void KDrawBrowserWnd::followStart()
{
    // After the view has taken the change in.
    QTimer::singleShot(0, this, [this] {
        if (m_followStart && m_model->filePath(m_tree->currentIndex()) == m_startPath)
            m_tree->scrollTo(m_tree->currentIndex(), QAbstractItemView::PositionAtCenter);
    });
}

void KDrawBrowserWnd::makeNewFolder()
{
    const QModelIndex current = m_tree->currentIndex();
    const QString parent = current.isValid() ? m_model->filePath(current) : QDir::homePath();
    if (m_loadedFolders.contains(parent))
        return makeFolderIn(parent);
    // A reading of the folder still under way would not know the new one and take it away again: wait for it.
    m_newFolderParent = parent;
    const QModelIndex index = m_model->index(parent);
    m_tree->expand(index);
    if (m_model->canFetchMore(index))
        m_model->fetchMore(index);
}

void KDrawBrowserWnd::makeFolderIn(const QString &path)
{
    const QModelIndex parent = m_model->index(path);
    const QString base = tr("New Folder");
    const QDir folder(path);
    QString name = base;
    for (int number = 2; folder.exists(name); ++number)
        name = QStringLiteral("%1 (%2)").arg(base).arg(number);
    const QModelIndex made = m_model->mkdir(parent, name);
    if (!made.isValid()) {
        QApplication::beep();
        return;
    }
    m_tree->expand(parent);
    m_tree->setCurrentIndex(made);
    m_tree->scrollTo(made);
    m_tree->setFocus();
    m_tree->edit(made);
}

QWidget *KDrawBrowserWnd::folderNameEditor() const
{
    for (QLineEdit *editor : m_tree->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

Qt::Edges KDrawBrowserWnd::edgesAt(QPoint position) const
{
    const auto near = [&](int zone) {
        Qt::Edges edges;
        if (position.x() < zone)
            edges |= Qt::LeftEdge;
        if (position.x() >= width() - zone)
            edges |= Qt::RightEdge;
        if (position.y() < zone)
            edges |= Qt::TopEdge;
        if (position.y() >= height() - zone)
            edges |= Qt::BottomEdge;
        return edges;
    };
    const Qt::Edges corner = near(kCornerZone);
    const bool isCorner = (corner & (Qt::LeftEdge | Qt::RightEdge)) && (corner & (Qt::TopEdge | Qt::BottomEdge));
    return isCorner ? corner : near(kEdgeZone);
}

void KDrawBrowserWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(kBackground));
    painter.setFont(m_titleFont);
    painter.setPen(QColor(kTitleColor));
    const QRect titleRect(scaled(kTitleRect.x()), scaled(kTitleRect.y()), scaled(kTitleRect.width()),
                          scaled(kTitleRect.height()));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
    if (m_treeHost) {
        painter.setPen(QColor(kTreeFrameColor));
        painter.setBrush(Qt::NoBrush);
        const QRect host = m_treeHost->geometry();
        // One pixel outside the tree on every side.
        painter.drawRect(host.adjusted(-1, -1, 0, 0));
    }
}

void KDrawBrowserWnd::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutChildren();
}

void KDrawBrowserWnd::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    // By its edges the picker is resized, anywhere else dragged.
    m_drag->begin(edgesAt(event->pos()), event->globalPos());
}

void KDrawBrowserWnd::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag->follow(event))
        return;
    const Qt::Edges edges = edgesAt(event->pos());
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
}

void KDrawBrowserWnd::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag->end();
    QDialog::mouseReleaseEvent(event);
}

void KDrawBrowserWnd::keyPressEvent(QKeyEvent *event)
{
    // The drawn buttons take no default: Enter is OK, as on the picker's own, or the button that has the focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (auto *focused = qobject_cast<KDrawButton *>(focusWidget()); focused && focused != m_okButton)
            focused->click();
        else
            onCommand(OkId);
        return;
    }
    QDialog::keyPressEvent(event);
}

void KDrawBrowserWnd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return m_border->show(true);
    QTimer::singleShot(kPlacementDelayMs, this, [this] {
        m_placed = true;
        m_border->show(isVisible());
    });
}

void KDrawBrowserWnd::hideEvent(QHideEvent *event)
{
    m_border->show(false);
    QDialog::hideEvent(event);
}

#include "moc_KDrawBrowserWnd.cpp"
