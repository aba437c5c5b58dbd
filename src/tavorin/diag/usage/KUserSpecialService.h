#pragma once

#include <tavorin/Export.h>

#include <QObject>

/// The process's bridge to the user-service SDK, through which the suite's modules post records to the maker's
/// user-service back end. The library itself posts nothing. It lives as long as the application object, whose
/// property "__Tavorin_UserspecialservicePropName__" holds it, so that every module of the process finds the same one.
/// For the GUI thread.
class TAVORIN_EXPORT KUserSpecialService : public QObject
{
    Q_OBJECT

public:
    /// The service, made by the first call as a child of the application object. Null while there is no application
    /// object, or when that property holds an object of another class.
    [[nodiscard]] static KUserSpecialService *instance();

protected:
    explicit KUserSpecialService(QObject *parent);
    ~KUserSpecialService() override;
};
