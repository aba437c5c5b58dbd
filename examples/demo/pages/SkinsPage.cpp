/*
 * Builds a page of button rows that switch a skin, edit its accent and show what follows from it.
 * Clicks go to the DemoSkin, and its skinChanged signal comes back to showCurrentSkin, which sets
 * the two skin buttons. The light button's checked state in turn enables the accent buttons, so
 * the skin row must be built before the accent row. walk and walkChoice press these same buttons
 * and compare the palette, the window's picture and the buttons with what the skin should give.
 */
#include "SkinsPage.h"

#include "DemoSkin.h"
#include "ThemedButton.h"
#include "Walkthrough.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QToolButton>

namespace {

// Logical size: addIcons scales it to the screen, while walk renders the held icon at exactly this
// size.
constexpr QSize kIconSize(32, 32);
constexpr int kSpecimenWidth = 120;

constexpr const char *kIconNames[] = {
    "msgbox_content_type_information",
    "msgbox_content_type_question",
    "msgbox_content_type_waiting",
    "msgbox_content_type_success",
    "msgbox_content_type_warning",
    "msgbox_content_type_critical",
    "FileMiss",
    "KLiteButton_arrow",
    "msgbox_close",
};

} // namespace

SkinsPage::SkinsPage(DemoSkin *skin)
    : Page(tr("Skins"), tr("Colours, pictures and icons come from a skin, and follow at once when it is switched."))
    , m_skin(skin)
{
    addSkinChoice();
    addAccentChoice();
    addSpecimens();
    addIcons();
    column()->addStretch();
}

void SkinsPage::walk(Walkthrough &walkthrough)
{
    // Both lambdas render afresh on each call. The icon is never loaded again here, so a changed
    // image means that the QIcon already held has followed the skin.
    const auto corner = [this] { return window()->grab().toImage().pixel(window()->rect().topRight()); };
    const auto icon = [this] { return m_heldIcon.pixmap(kIconSize).toImage(); };

    walkthrough.screenshot("skins", this);
    const QRgb lightCorner = corner();
    const QImage lightIcon = icon();
    const QColor ownAccent = palette().highlight().color();
    // The last accent is violet. The list holds plain QWidget pointers because addRow takes them,
    // and the cast is valid because addAccentChoice puts only ThemedButtons in it.
    static_cast<QAbstractButton *>(m_accentButtons.last())->click();
    walkthrough.await("the user edits the accent", [&] { return palette().highlight().color() != ownAccent; });
    const QColor editedAccent = palette().highlight().color();

    m_darkButton->click();
    // ownAccent was read under the first skin before the edit, so this step relies on the dark
    // skin having that same accent.
    walkthrough.await("the dark skin shows its own accent", [&] { return palette().highlight().color() == ownAccent; });
    walkthrough.expect("the window's picture follows", qGray(corner()) < qGray(lightCorner));
    walkthrough.expect("an icon that is already held follows", !lightIcon.isNull() && icon() != lightIcon);

    m_lightButton->click();
    // No accent is set between the two skin clicks, so the violet can only return if the edit
    // outlived the change to the dark skin.
    walkthrough.await("the edit comes back from the user's file",
                      [&] { return palette().highlight().color() == editedAccent; });
    // An invalid colour, the same value that the button for the skin's own accent passes, takes
    // the edit back at the end of the walk.
    m_skin->setAccent({});
}

void SkinsPage::addSkinChoice()
{
    auto *group = new QButtonGroup(this);
    const auto makeButton = [&](const QString &text, const QString &name) {
        auto *button = new ThemedButton(text, "FlatButton");
        button->setCheckable(true);
        group->addButton(button);
        // Listens to clicked and not to toggled: showCurrentSkin checks the buttons from code,
        // which must not choose a skin again.
        connect(button, &QAbstractButton::clicked, this, [this, name] {
            m_skin->choose(name);
            // A skin that cannot be shown leaves the one before it, which the click must not hide.
            showCurrentSkin();
        });
        return button;
    };
    m_lightButton = makeButton(tr("Light"), DemoSkin::kLight);
    m_darkButton = makeButton(tr("Dark"), DemoSkin::kDark);
    showCurrentSkin();
    // The skin may also be switched elsewhere, and the choice shown must follow.
    connect(m_skin, &KLiteSkin::skinChanged, this, &SkinsPage::showCurrentSkin);

    addHeading(tr("Skin"));
    addRow({m_lightButton, m_darkButton});
}

void SkinsPage::showCurrentSkin()
{
    const QString shown = m_skin->getSkinInfo().name;
    QButtonGroup *group = m_lightButton->group();
    // An exclusive group keeps one button checked, and without a skin none may be.
    group->setExclusive(false);
    // With a name that is neither of the two, both buttons end unchecked, and the light button's
    // toggled signal also disables the accents.
    m_lightButton->setChecked(shown == DemoSkin::kLight);
    m_darkButton->setChecked(shown == DemoSkin::kDark);
    group->setExclusive(true);
}

bool SkinsPage::showsSkinInForce() const
{
    const QString shown = m_skin->getSkinInfo().name;
    // Both buttons are compared, so a skin that is neither light nor dark passes only when both
    // are unchecked.
    return m_lightButton->isChecked() == (shown == DemoSkin::kLight)
        && m_darkButton->isChecked() == (shown == DemoSkin::kDark);
}

void SkinsPage::walkChoice(Walkthrough &walkthrough)
{
    // Dark goes first, so the last click is the one for the light skin.
    for (QAbstractButton *button : {m_darkButton, m_lightButton}) {
        button->click();
        walkthrough.expect("after a click on " + button->text() + ", the buttons show the skin in force, \""
                               + m_skin->getSkinInfo().name + '"',
                           showsSkinInForce());
    }
}

void SkinsPage::addAccentChoice()
{
    const std::pair<QString, QColor> accents[] = {
        {tr("The skin's own"), QColor()},
        {tr("Green"), QColor("#23966f")},
        {tr("Violet"), QColor("#8456e0")},
    };
    for (const auto &[name, color] : accents) {
        auto *button = new ThemedButton(name);
        // The colour is copied under a name of its own, since a lambda cannot capture a structured
        // binding directly before C++20.
        connect(button, &QAbstractButton::clicked, this, [this, accent = color] { m_skin->setAccent(accent); });
        // A user's edits belong to the default skin.
        button->setEnabled(m_lightButton->isChecked());
        connect(m_lightButton, &QAbstractButton::toggled, button, &QWidget::setEnabled);
        m_accentButtons += button;
    }

    addHeading(tr("Your accent colour for the light skin"));
    addRow(m_accentButtons);
}

void SkinsPage::addSpecimens()
{
    const std::pair<QString, QStyle::State> states[] = {
        {tr("Normal"), QStyle::State_Enabled},
        {tr("Hovered"), QStyle::State_Enabled | QStyle::State_MouseOver},
        {tr("Pressed"), QStyle::State_Enabled | QStyle::State_Sunken},
        {tr("Focused"), QStyle::State_Enabled | QStyle::State_HasFocus},
        {tr("Disabled"), QStyle::State_None},
    };

    addHeading(tr("Theme classes in each state"));
    // One row for each theme class and one button for each state, 3 x 5 = 15 in all; the fixed
    // width keeps the states in line from row to row.
    for (const QString &themeClass : QStringList{"AccentButton", "Button", "FlatButton"}) {
        QList<QWidget *> row;
        for (const auto &[name, state] : states) {
            auto *specimen = new ThemedButton(name, themeClass);
            specimen->freeze(state);
            specimen->setFixedWidth(static_cast<int>(KLiteStyle::dpiScaled(kSpecimenWidth)));
            row += specimen;
        }
        addRow(row);
    }
}

void SkinsPage::addIcons()
{
    m_skin->regIconThemeArea(this, "IconTheme");

    QList<QWidget *> row;
    for (const char *name : kIconNames) {
        // Each turn replaces the held icon, so after the loop it is the last name's,
        // "msgbox_close", and that is the one walk compares.
        m_heldIcon = KDrawHelper::loadIcon(QLatin1String(name), this);
        auto *button = new QToolButton;
        button->setAutoRaise(true);
        button->setToolTip(QLatin1String(name));
        button->setIconSize(KLiteStyle::dpiScaledSize(kIconSize));
        button->setIcon(m_heldIcon);
        row += button;
    }

    addHeading(tr("Icons"));
    addRow(row);
}

void SkinsPage::addRow(const QList<QWidget *> &widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    // The stretch takes the spare width, so the widgets stay together at the start of the row.
    row->addStretch();
    column()->addLayout(row);
}

#include "moc_SkinsPage.cpp"
