#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QPointer>

class QWidget;
enum class KxWebViewSecurityLevel : int;

namespace tavorin {

class KxTamloUnifyPayDlg;

/// A QObject handle on one KxTamloUnifyPayDlg, which it makes. The dialog still deletes itself when closed, and this
/// object never deletes it: once the dialog is gone, the forwarders do nothing. For the GUI thread.
class TAVORIN_EXPORT KxTamloRubyPayDlg : public QObject
{
    Q_OBJECT

public:
    /// The dialog's arguments; `parent` is the dialog's, and this object has none.
    KxTamloRubyPayDlg(QWidget *parent, int width, int height, bool modal, bool closeButton, int shadowThickness);
    ~KxTamloRubyPayDlg() override;

    /// As KxTamloUnifyPayDlg's.
    ///@{
    void setSecurityLevel(KxWebViewSecurityLevel level);
    void showWindow(const QString &url);
    void showWindow(const QString &serviceType, const QString &from, const QString &payConfig, const QString &position,
                    const QString &csource);
    ///@}

public Q_SLOTS:
    /// A hook for a subclass; nothing here, and nothing calls it.
    virtual void onRubyPayed(const QString &callback, const QString &text);
    /// Closes the dialog; its page's close() comes here.
    virtual void onCloseWindow();

private:
    QPointer<KxTamloUnifyPayDlg> m_dialog;
};

} // namespace tavorin
