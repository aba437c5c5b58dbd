#include <tavorin/filedialog/frame/KFileDialogFrame.h>

#include <tavorin/filedialog/controls/KDrawComboBox.h>
#include <tavorin/filedialog/controls/KNameSpaceList.h>
#include <tavorin/filedialog/frame/KFileDialogEx.h>

KFileDialogFrame::KFileDialogFrame(KFileDialogEx *dialog, QWidget *owner)
    : QDialog(owner, Qt::FramelessWindowHint)
    , m_dialog(dialog)
{
}

KFileDialogFrame::~KFileDialogFrame() = default;

KNameSpaceList *KFileDialogFrame::navigationPane() const
{
    return qobject_cast<KNameSpaceList *>(control(8009));
}

bool KFileDialogFrame::initDialog()
{
    return false;
}

void KFileDialogFrame::relayout() { }

QRect KFileDialogFrame::restoreGeometry() const
{
    return {};
}

void KFileDialogFrame::saveGeometry() const { }

QString KFileDialogFrame::fileNameText() const
{
    return m_nameBox ? m_nameBox->currentText() : QString();
}

void KFileDialogFrame::setFileNameText(const QString &text)
{
    if (m_nameBox)
        m_nameBox->setEditText(text);
}

void KFileDialogFrame::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
}

void KFileDialogFrame::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
}

void KFileDialogFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
