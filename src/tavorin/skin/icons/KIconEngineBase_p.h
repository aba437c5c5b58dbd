#pragma once

#include <QIconEngine>
#include <QStringList>
#include <QVariant>

/// The base of the library's icon engines. It adds the operations for restyling a vector icon that the suite's engines
/// have beyond Qt's. QIcon does not call them, and by default they do nothing.
class KIconEngineBase : public QIconEngine
{
public:
    virtual void setPolicy(bool, bool, Qt::AspectRatioMode) { }
    virtual QStringList styleClassList(QIcon::Mode, QIcon::State) { return {}; }
    virtual void setStyleClass(const QString & /*styleClass*/, const QString & /*property*/, const QVariant & /*value*/,
                               QIcon::Mode, QIcon::State)
    {
    }
    virtual void clearStyleClass(QIcon::Mode, QIcon::State) { }
    virtual bool isPixmapCache(const QSize &, QIcon::Mode, QIcon::State) { return false; }
};
