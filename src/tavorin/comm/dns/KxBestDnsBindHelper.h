#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QString>

/// The process's defence of the suite's own host names against wrong DNS answers, over HTTP-DNS and a hook in the
/// resolver. A process has two, of kind 0 and kind 1, which bestDnsBindHelper0() and bestDnsBindHelper1() hand out.
/// For the GUI thread.
class TAVORIN_EXPORT KxBestDnsBindHelper : public QObject
{
    Q_OBJECT

public:
    /// The kind tells the two instances apart and changes nothing else.
    explicit KxBestDnsBindHelper(quint8 kind);

    /// Reads the switch "enable" in the registry key at `regPath`, such as "HKEY_CURRENT_USER\Software\...": absent
    /// counts as on, and "0", "false", an empty text or 0 as off. Never throws and reports nothing; a failure leaves
    /// the helper off.
    void guardedInit(const QString &regPath);

    /// Whether the last guardedInit() found the switch on. False before the first.
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    [[nodiscard]] quint8 kind() const { return m_kind; }

private:
    bool m_enabled = false;
    const quint8 m_kind;
};

/// The process's helper of kind 0, made by the first call.
[[nodiscard]] TAVORIN_EXPORT KxBestDnsBindHelper *bestDnsBindHelper0();
/// The process's helper of kind 1, made by the first call.
[[nodiscard]] TAVORIN_EXPORT KxBestDnsBindHelper *bestDnsBindHelper1();
