#pragma once

#include <tavorin/Export.h>

#include <QPointer>
#include <QWidgetAction>

/// One entry of a menu or a tool bar that shows several actions side by side: a row of lite buttons, one for each
/// action, with thin separators between them. A button triggers its action when clicked.
///
/// The buttons take the theme class of their container with "_actionButton" after it, such as
/// "QMenu_actionButton". Each container's row is made when the container asks for it, from the actions added by then,
/// and copies their texts, icons and tool tips once.
class TAVORIN_EXPORT KMultiWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    /// An action without actions of its own.
    explicit KMultiWidgetAction(QObject *parent = nullptr);

    /// Does not take the action: a destroyed one leaves a gap in rows made afterwards. An action may come twice.
    void addAction(QAction *action);
    /// The actions that it shows side by side.
    [[nodiscard]] QList<QPointer<QAction>> getListAction() const;

protected:
    /// A widget with a button for each action.
    QWidget *createWidget(QWidget *parent) override;

private:
    QList<QPointer<QAction>> m_actions;
};

/// The row that a KMultiWidgetAction shows in a container.
class TAVORIN_EXPORT KMultiDefaultActionWidget : public QWidget
{
    Q_OBJECT

public:
    /// A widget without an action.
    explicit KMultiDefaultActionWidget(QWidget *parent = nullptr);

    /// Shows the actions of `action`.
    void setMultiWidgetAction(KMultiWidgetAction *action);
    /// Builds the row, once the action is set. The first button takes the room that is left.
    void initUIWidget();

    /// The button of one action, in `themeClass`: with its margins and the class's font "text" it is at least as large
    /// as its text.
    static QWidget *defaultCreateActionWidget(const QAction *action, const QString &themeClass, QWidget *parent);

private:
    QPointer<KMultiWidgetAction> m_action;
};
