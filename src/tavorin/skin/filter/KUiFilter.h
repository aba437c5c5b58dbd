#pragma once

#include <tavorin/Export.h>

#include <QString>

class QDomElement;

/// Decides whether an element of an interface description applies to this installation, by its attribute "filter":
///
///     lang=zh_CN,en_US;support:Cloud=true|category!=Pro
///
/// "|" separates alternatives, of which one must pass, and ";" conditions, which must all hold. The keys are
/// - "lang", "category", "platform", "cpuarch" and "osarch", which take a list of accepted values;
/// - "l10n:", "patent:" and "support:" with the name of a switch; empty, "0" and "false" are off, all else is on;
/// - "keyboardContains", which takes the decimal language identifier of a keyboard layout.
///
/// A mistake never hides an element: an unknown key holds, and a malformed condition lets its alternative pass.
class TAVORIN_EXPORT KUiFilter
{
public:
    /// How a condition compares: "=" or "!=".
    enum CONDITION_TYPE { NotCondition = 0, Equal = 1, NotEqual = 2 };

    KUiFilter() = default;
    /// A filter holds no state.
    ///@{
    KUiFilter(const KUiFilter &) = default;
    KUiFilter &operator=(const KUiFilter &) = default;
    ///@}
    virtual ~KUiFilter() = default;

    /// Whether the element must be left out.
    [[nodiscard]] bool needFilter(const QDomElement &element) const;
    /// Whether a filter text lets its element pass; an empty one does.
    [[nodiscard]] bool isThroughFilter(const QString &filter) const;

protected:
    /// Whether all conditions of one alternative hold.
    [[nodiscard]] bool isThroughFilterCond(const QString &alternative) const;
    /// Whether one condition holds. Override it to add keys.
    [[nodiscard]] virtual bool handleCondition(const QString &key, const QString &value, CONDITION_TYPE type) const;

    /// Compares a text with the list of accepted values in `value`.
    [[nodiscard]] bool dealCondition(const QString &actual, const QString &value, CONDITION_TYPE type) const;
    /// Compares a switch with `value`.
    [[nodiscard]] bool dealCondition(const bool &actual, const QString &value, CONDITION_TYPE type) const;
};
