#pragma once

#include <tavorin/liteui/widgets/KLiteTextButton.h>

/// An answer button of the message dialog: a text button whose size fits its text within roomy contents margins.
class KLiteMessageContentDlgButton : public KLiteTextButton
{
    Q_OBJECT

public:
    explicit KLiteMessageContentDlgButton(QWidget *parent = nullptr);

    /// The text in the class's font "text", with the contents margins, and never smaller than a usual button.
    [[nodiscard]] QSize sizeHint() const override;
};

/// The button that Enter stands for; it differs only by its theme class.
class KLiteMessageContentDlgDefButton : public KLiteMessageContentDlgButton
{
    Q_OBJECT

public:
    using KLiteMessageContentDlgButton::KLiteMessageContentDlgButton;
};
