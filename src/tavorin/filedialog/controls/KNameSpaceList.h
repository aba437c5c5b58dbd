#pragma once

#include <tavorin/Export.h>

#include <QWidget>

/// The file dialog's navigation pane: a drawn list of places with its own scroll bar.
class TAVORIN_EXPORT KNameSpaceList : public QWidget
{
    Q_OBJECT

public:
    explicit KNameSpaceList(QWidget *parent = nullptr);
    ~KNameSpaceList() override;
};
