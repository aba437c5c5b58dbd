/*
 * Shows one entry that stands for several actions as a row of buttons with separators between
 * them, in a menu, in a tool bar and without a host. The fixture adds three actions to the entry.
 * A test puts the entry into a host, shows it, finds the row widget made there and reads its parts
 * back through the layout.
 */
#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/widgets/KLiteButton.h>
#include <tavorin/liteui/widgets/KLiteSperatorWidget.h>
#include <tavorin/liteui/widgets/KMultiWidgetAction.h>

#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace tavorin::test;

namespace {

/// The row's parts in order: "B" for a button, "|" for a separator.
QString shapeOf(const QWidget *row)
{
    QString shape;
    for (int i = 0; i < row->layout()->count(); ++i) {
        const QWidget *part = row->layout()->itemAt(i)->widget();
        // A layout item without a widget, such as a spacer, also gives a question mark, since
        // qobject_cast accepts null.
        shape += qobject_cast<const KLiteButton *>(part)      ? u'B'
            : qobject_cast<const KLiteSperatorWidget *>(part) ? u'|'
                                                              : u'?';
    }
    return shape;
}

class MultiWidgetAction : public testing::Test
{
protected:
    MultiWidgetAction()
    {
        for (const QString &text : QStringList{"Cut", "Copy", "Paste"}) {
            actions << new QAction(text, &owner);
            entry.addAction(actions.last());
        }
    }

    TestApplication application;
    QObject owner;
    QList<QAction *> actions;
    // Declared after its parent, so it is destroyed first and leaves owner's list of children;
    // owner would otherwise delete a member.
    KMultiWidgetAction entry{&owner};
};

} // namespace

TEST_F(MultiWidgetAction, ShowsARowInAMenuAndATriggersEachActionOnceByAClick)
{
    QMenu menu;
    menu.addAction(&entry);
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    auto *row = menu.findChild<KMultiDefaultActionWidget *>();
    ASSERT_TRUE(row);
    EXPECT_EQ(shapeOf(row), "B|B|B");

    const QList<KLiteButton *> buttons = row->findChildren<KLiteButton *>();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0]->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(buttons[1]->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    EXPECT_EQ(buttons[2]->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->text(), actions[i]->text());
        // The prefix is the host's class name, so a skin can style the buttons of menus and tool
        // bars apart.
        EXPECT_EQ(buttons[i]->property(KDrawHelper::ObjectThemeClassName).toString(), "QMenu_actionButton");
        EXPECT_GE(buttons[i]->minimumWidth(), buttons[i]->fontMetrics().horizontalAdvance(actions[i]->text()));
    }

    QSignalSpy copied(actions[1], &QAction::triggered);
    QSignalSpy cut(actions[0], &QAction::triggered);
    QTest::mouseClick(buttons[1], Qt::LeftButton, {}, buttons[1]->rect().center());
    EXPECT_EQ(copied.count(), 1);
    EXPECT_EQ(cut.count(), 0);
}

TEST_F(MultiWidgetAction, LeavesTheSeparatorsOfADestroyedActionInAToolBar)
{
    // Gone before the row is made: its button is missing, but the separators on both sides stay,
    // one beside the other.
    delete actions.takeAt(1);
    QToolBar bar;
    bar.addAction(&entry);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    auto *row = bar.findChild<KMultiDefaultActionWidget *>();
    ASSERT_TRUE(row);
    EXPECT_EQ(shapeOf(row), "B||B");
    for (const KLiteButton *button : row->findChildren<KLiteButton *>())
        EXPECT_EQ(button->property(KDrawHelper::ObjectThemeClassName).toString(), "QToolBar_actionButton");

    delete actions.takeLast();
    // Without a host, the row's own class name is the prefix. The entry is set before
    // initUIWidget, which builds the row from it.
    KMultiDefaultActionWidget orphan;
    orphan.setMultiWidgetAction(&entry);
    orphan.initUIWidget();
    EXPECT_EQ(shapeOf(&orphan), "B||");
    EXPECT_EQ(orphan.findChild<KLiteButton *>()->property(KDrawHelper::ObjectThemeClassName).toString(),
              "KMultiDefaultActionWidget_actionButton");
}
