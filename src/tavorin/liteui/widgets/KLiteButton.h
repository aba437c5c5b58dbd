#pragma once

#include <tavorin/Export.h>

#include <QAbstractButton>
#include <QStyleOptionButton>

/// What KLiteStyle needs to draw a KLiteButton as KLiteStyle::CE_KLiteButton.
class TAVORIN_EXPORT KStyleOptionLiteButton : public QStyleOptionButton
{
public:
    /// The option's type and version, as qstyleoption_cast() wants them.
    ///@{
    enum StyleOptionType { Type = SO_CustomBase + 3 };
    enum StyleOptionVersion { Version = 1 };
    ///@}

    /// An option at rest.
    explicit KStyleOptionLiteButton(int version = Version);
    /// The copy is always of this type and version.
    KStyleOptionLiteButton(const KStyleOptionLiteButton &other);
    /// Takes the type and the version too, which Qt's own assignment leaves.
    KStyleOptionLiteButton &operator=(const KStyleOptionLiteButton &other);

    /// Of the text in what the icons leave of the contents.
    Qt::Alignment alignment = Qt::AlignCenter;
    /// The button's contents margins.
    QMargins margins;
    /// The text starts an icon's width in also without an icon, but without the spacing.
    bool emptyIconPlaceHolder = false;
    /// Null for no arrow.
    QIcon arrowIcon;
    QSize arrowIconSize; ///< The size of the menu arrow.
};

/// The kit's push button. It paints nothing itself: the style draws it with the current skin's theme class, which is
/// the property "themeClassName" if the theme has that class, else "KLiteButton". The class gives the fill, border and
/// text colours of each state, "borderRadius", "alignment" and "spacing".
///
/// The setters only store: the owner repaints or lays out when it needs to.
class TAVORIN_EXPORT KLiteButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString themeClassName READ getThemeClassName WRITE setThemeClassName)

public:
    /// The contents margins are KLiteStyle::MM_LiteButton, the icon size 16 x 16, scaled.
    explicit KLiteButton(QWidget *parent = nullptr);

    /// A new name whose class has the hint "marginLeft" also sets the class's margins, once.
    void setThemeClassName(const QString &name);
    /// The theme class that the button paints with.
    [[nodiscard]] QString getThemeClassName() const;

    /// 0, as at first, takes the theme's "alignment"; if that is 0 too, a button with an icon aligns its text left and
    /// centres it vertically, one without centres it.
    void setAlignment(Qt::Alignment alignment);
    /// Shows the skin's icon "KLiteButton_arrow" at the right end, unless the button has no text.
    void setArrow(bool arrow);
    /// Drawn as pressed at all times.
    void setClickingStyle(bool clickingStyle);
    /// Whether the button shows the pressed look while it is held.
    [[nodiscard]] bool isClickingStyle() const;
    /// Whether a button without an icon keeps the icon's room.
    void setEmptyIconPlaceHolder(bool placeHolder);

    /// The icon, the spacing and the text side by side within the contents margins. While the icon size is valid, the
    /// icon's room counts also without an icon; the arrow never counts.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// Losing the focus to a popup, or for no stated reason, keeps a pressed button down.
    void focusOutEvent(QFocusEvent *event) override;
    /// Does nothing for a null option.
    virtual void initStyleOption(KStyleOptionLiteButton *option) const;

private:
    Qt::Alignment m_alignment;
    QString m_themeClassName;
    bool m_emptyIconPlaceHolder = false;
    bool m_clickingStyle = false;
    bool m_arrow = false;
};
