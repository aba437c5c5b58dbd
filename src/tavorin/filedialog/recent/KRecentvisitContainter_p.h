#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/recent/KDrawRecentListCtrl_p.h>

#include <QPointer>
#include <QWidget>

class KSwitchButton;

/// The file dialog's page of recent documents, which takes the folder view's place while the recent place is shown:
/// a row of kind tabs ("all", then one for each of the suite's applications) above the list of the documents
/// (KDrawRecentListCtrl).
///
/// Choosing a row posts FDM_RECENTITEMCHOSEN to the dialog window, which puts the document's name into its name box;
/// a row to open asks the dialog to confirm (confirmRequested()). Choosing a tab shows that kind's documents and
/// reports the choice ("openfiledialog_top").
class TAVORIN_AUTOTEST_EXPORT KRecentvisitContainter : public QWidget
{
    Q_OBJECT

public:
    explicit KRecentvisitContainter(QWidget *parent = nullptr);
    ~KRecentvisitContainter() override;

    /// Puts the page on `parent` (the dialog window) at `rect` under `id`, for design lengths times `scale`, with the
    /// list and, unless `hideKinds`, the five kind tabs. Hidden until shown. False when it was created before.
    bool create(const QRect &rect, QWidget *parent, int id, double scale, bool hideKinds);

    /// Forgets every document.
    void clearItems();
    /// The list's colours of the texts, the row under the mouse and the chosen row.
    void setColours(QRgb text, QRgb hot, QRgb selected);
    /// The tabs' colours of the chosen tab and of the others' texts.
    void setSwitchColours(QRgb accent, QRgb text);
    /// Opens the tab of the application: "qpxoffice" all, "qpx", "vcs", "pzx" and "pdf" their own, in any letter
    /// case; any other name leaves the tab as it is. Nothing is reported.
    void selectKindForApp(const QString &appName);
    /// Where the dialog was opened from, as its usage reports name it.
    void setOrigin(const QString &origin) { m_origin = origin; }

    /// Adds a document; the tab's filter applies at the next reloadLists().
    void loadRecords(const RecordInfo &record);
    void removeRecords(const RecordInfo &record);
    /// Shows the documents of the kind of the tab chosen.
    void reloadLists();

    /// The key of the tab chosen (one of recent::kKindKeys), or empty without one.
    [[nodiscard]] QString filterValue() const;
    [[nodiscard]] std::optional<KDrawRecentListCtrl::Selection> selectedItem() const;
    /// Opens the chosen document as far as the list can: downloads it when it is not here, or older than the cloud's.
    void openSelected();

    [[nodiscard]] KDrawRecentListCtrl *list() const { return m_list; }
    [[nodiscard]] KSwitchButton *kindSwitch() const { return m_switch; }

Q_SIGNALS:
    /// The dialog is to confirm the chosen document.
    void confirmRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
    void onKindChosen();

    QPointer<KSwitchButton> m_switch;
    QPointer<KDrawRecentListCtrl> m_list;
    double m_scale = 1.0;
    QString m_origin;
    bool m_created = false;
};
