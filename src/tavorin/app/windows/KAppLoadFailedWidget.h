#pragma once

#include <tavorin/Export.h>

#include <QWidget>

class QLabel;

/// The look of KAppLoadFailedWindow: an icon and one line of text in a frameless tool window. Texts are translated in
/// the context "KAppLoadFailedWidget".
class TAVORIN_EXPORT KAppLoadFailedWidget : public QWidget
{
    Q_OBJECT

public:
    /// Makes the lite-UI resources ready; the content waits for initUI().
    explicit KAppLoadFailedWidget(QWidget *parent = nullptr);
    ~KAppLoadFailedWidget() override;

protected:
    /// Builds the content once, with m_message as the text, which it fits on one line.
    void initUI();
    /// The white body, which the shadow meets.
    void paintEvent(QPaintEvent *event) override;

    QLabel *m_textLabel = nullptr; ///< The label of the text.
    QString m_message; ///< The text, which the subclass sets before initUI().
};
