#pragma once

#include <tavorin/Export.h>

#include <QMap>
#include <QObject>
#include <QVariant>

#include <memory>

/// The process's bridge to the user-service SDK, the plug-in "usersvcsdk", through which the suite's modules post
/// records to the maker's user-service back end. The library itself posts nothing. It lives as long as the application
/// object, whose property "__Tavorin_UserspecialservicePropName__" holds it, so that every module of the process finds
/// the same one.
///
/// It is inert for the life of the process when the SDK is missing or lacks an entry point, or when the user has
/// switched it off: "disable" set to true under `Software\Fennick\Office\6.0\plugins\userspecialservice`, together with
/// "magic" set to the deployment's access code "UserService/AccessCode". While that code is empty, nothing switches the
/// service off.
class TAVORIN_EXPORT KUserSpecialService : public QObject
{
    Q_OBJECT

public:
    /// The service, made by the first call as a child of the application object. Null while there is no application
    /// object, or when that property holds an object of another class. For the GUI thread.
    [[nodiscard]] static KUserSpecialService *instance();

    /// Posts one record, its values as texts in key order, synchronously on the caller's thread. Nothing happens
    /// while the service is inert; whether the SDK took the record, alive() tells afterwards.
    void postData(const QMap<QString, QVariant> &values);
    /// Whether the SDK is loaded and reports no error.
    [[nodiscard]] bool alive();

protected:
    /// Loads and initialises the SDK unless the user has switched the service off.
    explicit KUserSpecialService(QObject *parent);
    /// Shuts the SDK down; the module itself stays in the process.
    ~KUserSpecialService() override;

    /// The SDK's file, "usersvcsdk.dll" in its plug-in's folder. The same for the whole process.
    [[nodiscard]] QString sdkPath();
    /// Loads the SDK and looks up its entry points, unless that has been done.
    void loadSdk();

private:
    struct Sdk;
    std::unique_ptr<Sdk> m_sdk;
};
