#pragma once

#include "pages/Page.h"

#include <QIcon>

class DemoSkin;
class QAbstractButton;

/// Switches the skin while the demo runs, edits it, and shows what follows.
class SkinsPage : public Page
{
    Q_OBJECT

public:
    explicit SkinsPage(DemoSkin *skin);

    void walk(Walkthrough &walkthrough) override;

private:
    void addSkinChoice();
    void addAccentChoice();
    void addSpecimens();
    void addIcons();
    void addRow(const QList<QWidget *> &widgets);

    DemoSkin *const m_skin;
    QAbstractButton *m_lightButton = nullptr;
    QAbstractButton *m_darkButton = nullptr;
    QList<QWidget *> m_accentButtons;
    QIcon m_heldIcon;
};
