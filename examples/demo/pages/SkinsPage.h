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
    /// Presses each skin's button, and checks that the buttons show the skin in force, whether or not it could be
    /// shown.
    void walkChoice(Walkthrough &walkthrough);

private:
    void addSkinChoice();
    void showCurrentSkin();
    [[nodiscard]] bool showsSkinInForce() const;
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
