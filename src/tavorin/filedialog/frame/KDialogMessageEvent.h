#pragma once

#include <tavorin/Export.h>

#include <QEvent>
#include <QString>
#include <QtGlobal>

class QObject;

/// The numbers of the file dialog's own messages. Outside components (a cloud view, a host) send some of them to the
/// dialog window; the dialog sends the others to them, and a few go between the dialog's own parts.
enum FileDialogMessage : quint32 {
    /// To the cloud extension's view: search its folders for the UTF-16 text of the second word.
    FDM_SHELLVIEWSEARCH = 0x499,
    FDM_SETLOCATION = 0x49A,
    FDM_QUERYVIEWMODE = 0x49B,
    FDM_CHOOSEPATH = 0x49C,
    FDM_TEAMLOCATION = 0x4A4,
    FDM_CLOUDRESULT = 0x4A5,
    FDM_CLOUDRESULTPAIR = 0x4A6,
    FDM_CLOUDAPPEND = 0x4A7,
    FDM_QUERYINITIALNAME = 0x4A9,
    FDM_MATCHRECORD = 0x4AA,
    FDM_COMPANYSHOWN = 0x4AB,
    FDM_SEARCHNOTIFY = 0xD0A,
    FDM_QUERYFLAG = 0xD0F,
    FDM_NAVIGATE = 0xDC8,
    FDM_COMBOKEY = 0xDC9,
    FDM_CLOUDCONTENT = 0xDCA,
    FDM_ATTACH = 0xDCB,
    FDM_QUERYACTIVE = 0xDCC,
    FDM_QUERYCLOUDPAGE = 0xDCD,
    FDM_REMOVECUSTOMCTRL = 0xDCE,
    FDM_SAVECUSTOMCTRLS = 0xDD0,
    FDM_CUSTOMCTRLCLOSED = 0xDD1,
    FDM_SEARCHREPORT = 0xDD3,
    FDM_CLOUDHELPTIP = 0xDD6,
    FDM_RECENTITEMCHOSEN = 0xDD8,
    FDM_BUTTONSTATE = 0xDD9,
    FDM_DIALOGSHOWN = 0x56C2,
};

/// One message of the file dialog: a number, two words and the answer. The words may carry pointers to text ("wide"
/// text is UTF-16, `const char16_t *`; 8-bit text is UTF-8), so a message never leaves the process.
///
/// Send one with sendDialogMessage(), which waits for the answer (also across threads), or post one with
/// postDialogMessage(). A receiver handles it in event() and stores its answer with setResult(); one that does not
/// know the number leaves it unaccepted, and the answer stays 0.
class TAVORIN_EXPORT KDialogMessageEvent : public QEvent
{
public:
    /// A message with its two words; its result is 0 until set.
    KDialogMessageEvent(quint32 message, quintptr wParam, qintptr lParam);
    ~KDialogMessageEvent() override;

    /// The event type of every dialog message, registered once.
    [[nodiscard]] static QEvent::Type eventType();

    /// The message and its two words.
    ///@{
    [[nodiscard]] quint32 message() const { return m_message; }
    [[nodiscard]] quintptr wParam() const { return m_wParam; }
    [[nodiscard]] qintptr lParam() const { return m_lParam; }
    ///@}
    /// What the handler answers; 0 unless set.
    [[nodiscard]] qintptr result() const { return m_result; }
    /// Sets that answer.
    void setResult(qintptr result) { m_result = result; }

private:
    quint32 m_message;
    quintptr m_wParam;
    qintptr m_lParam;
    qintptr m_result = 0;
};

namespace tavorin::filedialog {

/// Delivers a message to `target` and returns its answer; 0 for a null target. From another thread it waits until
/// the target's thread has handled it, so that thread must run its event loop.
TAVORIN_EXPORT qintptr sendDialogMessage(QObject *target, quint32 message, quintptr wParam = 0, qintptr lParam = 0);
/// Queues a message for `target`'s thread; no answer. False for a null target.
TAVORIN_EXPORT bool postDialogMessage(QObject *target, quint32 message, quintptr wParam = 0, qintptr lParam = 0);

/// The words of a message that carries text.
[[nodiscard]] inline quintptr wideTextParam(const char16_t *text)
{
    return reinterpret_cast<quintptr>(text);
}
/// The UTF-16 text of `text`, which must outlive the message: for sendDialogMessage().
[[nodiscard]] inline quintptr wideTextParam(const QString &text)
{
    return wideTextParam(reinterpret_cast<const char16_t *>(text.utf16()));
}
/// The UTF-16 or UTF-8 text that a word points to.
///@{
[[nodiscard]] inline const char16_t *wideTextFrom(quintptr param)
{
    return reinterpret_cast<const char16_t *>(param);
}
[[nodiscard]] inline const char *utf8TextFrom(quintptr param)
{
    return reinterpret_cast<const char *>(param);
}
///@}
/// The text of such a word as a string; a null string for a null word, which a sender may give.
[[nodiscard]] inline QString wideTextAt(quintptr param)
{
    const char16_t *text = wideTextFrom(param);
    return text ? QString::fromUtf16(text) : QString();
}
/// The same for a UTF-8 word.
[[nodiscard]] inline QString utf8TextAt(quintptr param)
{
    const char *text = utf8TextFrom(param);
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace tavorin::filedialog
