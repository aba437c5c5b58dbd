#pragma once

#include <tavorin/Export.h>

#include <QWidget>

class QLabel;

/// A ring that fills clockwise over 280 degrees, open at the bottom, with the percentage and "current/total" in its
/// middle, on a white square. Its look is fixed: blue on light blue, with dark and light grey texts, whatever the skin.
///
/// Give it its size before it is first shown: the texts take the size that it has then, and keep it.
class TAVORIN_EXPORT KRoundProgressBar : public QWidget
{
    Q_OBJECT

public:
    /// A progress bar at 0.
    explicit KRoundProgressBar(QWidget *parent = nullptr);

    /// Takes a value from 0 to the total and repaints; ignores any other.
    void setCurrValue(int value);
    /// Only stores the total. One of 0 or less shows no progress. The suite's modules link against the spelling.
    void setTatolCount(int total);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void init();
    void initUi();
    [[nodiscard]] int percent() const;

    bool m_inited = false;
    int m_currValue = 0;
    int m_totalCount = 1;
    QLabel *m_valueLabel = nullptr;
    QLabel *m_countLabel = nullptr;
};
