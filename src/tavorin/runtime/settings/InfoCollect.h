#pragma once

#include <tavorin/Export.h>

#include <QString>

/// Whether usage data may be collected. That is the user's choice, kept in the registry, unless the product
/// configuration forbids it altogether ("DisableGlobalInfoCollect"). All functions may be called from any thread.
namespace zrt::infocollect {

/// A kind of collection. Modules define further values for their own kinds.
enum EngineType : int {
    GlobalConsent = 0,
    DefaultEngine = 1,
};

/// The kind of a dynamic event. Its values belong to the modules that send such events.
enum DynType : int {};

/// True when collection is not forbidden, the user consents, and `type` was enabled in this process. The consent is
/// read once per process.
[[nodiscard]] TAVORIN_EXPORT bool isEnabled(EngineType type);

/// Switches `type` for this process. GlobalConsent is also stored in the registry.
TAVORIN_EXPORT void setEnabled(bool enabled, EngineType type);

/// Entry points that the suite's modules link against. The library has no collection engine, so they send nothing.
///@{
TAVORIN_EXPORT void collectView(const QString &, const QString &);
TAVORIN_EXPORT void collectEvent(const QString &, const QString &, const QString &, int, const QString &);
TAVORIN_EXPORT void collectExpView(const QString &, const QString &, const QString &, const QString &);
TAVORIN_EXPORT void collectExpEvent(const QString &, const QString &, const QString &, const QString &, const QString &,
                                    int, const QString &);
TAVORIN_EXPORT void collectDynEvent(DynType, const QString &);
///@}

} // namespace zrt::infocollect
