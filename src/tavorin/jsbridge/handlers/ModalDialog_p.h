#pragma once

#include <QDialog>
#include <QPointer>

#include <utility>

namespace tavorin::jsbridge {

/// A dialog that a page method runs modally. Its nested event loop serves other page calls and events, in which the
/// page's window may close and delete the dialog, the handler and the view; so the dialog lives on the heap, and the
/// caller guards itself with a QPointer as well.
template<typename Dialog>
class ModalDialog
{
public:
    template<typename... Arguments>
    explicit ModalDialog(Arguments &&...arguments)
        : m_dialog(new Dialog(std::forward<Arguments>(arguments)...))
    {
    }
    ~ModalDialog() { delete m_dialog.data(); }

    ModalDialog(const ModalDialog &) = delete;
    ModalDialog &operator=(const ModalDialog &) = delete;

    Dialog *operator->() const { return m_dialog.data(); }

    /// Whether the user accepted, and the dialog is still there to be read.
    [[nodiscard]] bool exec() { return m_dialog->exec() == QDialog::Accepted && m_dialog; }

private:
    QPointer<Dialog> m_dialog;
};

} // namespace tavorin::jsbridge
