#pragma once

#include <QAbstractButton>

class QStyleOptionButton;

/// An answer button of the message dialog: its text on the themed background of its class, with all corners round.
class KLiteMessageContentDlgButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit KLiteMessageContentDlgButton(QWidget *parent = nullptr);

    /// The text in the class's font "text", with the contents margins, and never smaller than a usual button.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// The property "themeClassName" when the theme has that class, else the name of the button's class.
    [[nodiscard]] QString themeClassName() const;

private:
    void initStyleOption(QStyleOptionButton *option) const;
};

/// The button that Enter stands for; it differs only by its theme class.
class KLiteMessageContentDlgDefButton : public KLiteMessageContentDlgButton
{
    Q_OBJECT

public:
    using KLiteMessageContentDlgButton::KLiteMessageContentDlgButton;
};

/// The dialog's close button: its icon, centred on the background of the theme class "KLiteIconButton" unless the
/// property "themeClassName" names another.
class KLiteMessageContentDlgCloseButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit KLiteMessageContentDlgCloseButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
