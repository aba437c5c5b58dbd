#include "KxTamloRubyPayDlg.h"

#include <tavorin/webview/widgets/KxTamloUnifyPayDlg.h>

namespace tavorin {

KxTamloRubyPayDlg::KxTamloRubyPayDlg(QWidget *parent, int width, int height, bool modal, bool closeButton,
                                     int shadowThickness)
    : m_dialog(new KxTamloUnifyPayDlg(parent, width, height, modal, closeButton, shadowThickness))
{
    connect(m_dialog, &KxTamloUnifyPayDlg::onClose, this, &KxTamloRubyPayDlg::onCloseWindow);
}

KxTamloRubyPayDlg::~KxTamloRubyPayDlg() = default;

void KxTamloRubyPayDlg::setSecurityLevel(KxWebViewSecurityLevel level)
{
    if (m_dialog)
        m_dialog->setSecurityLevel(level);
}

void KxTamloRubyPayDlg::showWindow(const QString &url)
{
    if (m_dialog)
        m_dialog->showWindow(url);
}

void KxTamloRubyPayDlg::showWindow(const QString &serviceType, const QString &from, const QString &payConfig,
                                   const QString &position, const QString &csource)
{
    if (m_dialog)
        m_dialog->showWindow(serviceType, from, payConfig, position, csource);
}

void KxTamloRubyPayDlg::onRubyPayed(const QString &, const QString &) { }

void KxTamloRubyPayDlg::onCloseWindow()
{
    if (m_dialog)
        m_dialog->close();
}

} // namespace tavorin

#include "moc_KxTamloRubyPayDlg.cpp"
