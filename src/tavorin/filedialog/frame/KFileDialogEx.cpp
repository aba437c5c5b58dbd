#include <tavorin/filedialog/frame/KFileDialogEx.h>

#include <tavorin/filedialog/frame/KFileDialogFrame.h>

namespace {

KFileDialogEx *g_current = nullptr;

} // namespace

KFileDialogEx::KFileDialogEx(QObject *parent)
    : QObject(parent)
{
    g_current = this;
}

KFileDialogEx::~KFileDialogEx()
{
    delete m_frame.data();
    if (g_current == this)
        g_current = nullptr;
}

KFileDialogEx *KFileDialogEx::current()
{
    return g_current;
}

void KFileDialogEx::setAppName(const QString &name)
{
    m_options.appName = name;
}

int KFileDialogEx::doModal(QWidget *owner)
{
    Q_UNUSED(owner)
    return 0;
}

void KFileDialogEx::onFolderChange(const tavorin::filedialog::Location &location)
{
    Q_UNUSED(location)
}

KFileDialogFrame *KFileDialogEx::frame() const
{
    return m_frame;
}
