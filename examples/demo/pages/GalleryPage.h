#pragma once

#include "pages/Page.h"

#include <QPointer>

#include <functional>

class DemoSkin;
class QAbstractButton;
class QGridLayout;
class QScrollArea;

/// Every widget and dialog of the kit, one row each, in the current skin. A dialog opens from a button of its row.
class GalleryPage : public Page
{
    Q_OBJECT

public:
    explicit GalleryPage(DemoSkin *skin);

    /// Takes the page, and each dialog open, in both skins.
    void walk(Walkthrough &walkthrough) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    /// A window that a button opens, and the name of its screenshot.
    struct Opener
    {
        QAbstractButton *button;
        QString name;
    };

    void addButtons();
    void addWidgets();
    void addEffects();
    void addDialogs();
    void addSection(const QString &heading);
    /// Calls `apply` now and after each change of the skin.
    void followSkin(const std::function<void()> &apply);
    void addRow(const QString &name, const QList<QWidget *> &widgets);
    /// A button that opens the window which `open` makes and shows.
    QAbstractButton *addOpener(const QString &text, const QString &name, const std::function<QWidget *()> &open);
    void walkSkin(Walkthrough &walkthrough, const QString &skin);

    DemoSkin *const m_skin;
    QScrollArea *m_scrollArea = nullptr;
    QGridLayout *const m_rows;
    QList<Opener> m_openers;
    QList<std::function<void()>> m_skinFollowers;
    QPointer<QWidget> m_opened;
};
